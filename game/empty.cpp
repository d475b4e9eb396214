// Placeholder translation unit: the game library must exist before its first subsystem does.
