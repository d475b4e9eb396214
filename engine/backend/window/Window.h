#pragma once

#include "engine/backend/window/PointerRelease.h"
#include "engine/input/InputSystem.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace hb {

struct WindowOptions {
    std::string title = "Housebreak";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = false;
};

// The game's window and its GL context. With no display SDL falls back to its offscreen driver
// (no X server needed), and the driver taken is logged. The context is OpenGL 3.3 core, or
// OpenGL ES 3.0 where that is all there is.
class Window {
public:
    // Null with `error` when no window or no suitable GL context can be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    const std::string& videoDriver() const { return driver_; }
    const std::string& glDescription() const { return glDescription_; }
    bool es() const { return es_; }

    // The size in pixels of what is drawn (may differ from the window's size on high-density screens).
    void DrawableSize(int& width, int& height) const;
    // Window coordinates to drawable pixels.
    float PixelScale() const;
    void Swap();
    void ToggleFullscreen();
    // Pointer lock and visibility as the game asks, unless the player let the pointer go with
    // Escape; a locked pointer reports motion only.
    void ApplyCursor(CursorLockMode lock, bool visible);
    // Escape lets the pointer go; the next click into the window takes it back and is used up
    // (true), so that taking the pointer back does not also fire.
    bool HandlePointerEvent(const SDL_Event& event, CursorLockMode requested);
    bool PointerLocked(CursorLockMode requested) const { return pointer_.Effective(requested) == CursorLockMode::Locked; }

private:
    // Mesa's GL drivers keep allocations (shader compiler and JIT caches) until the process ends,
    // from code the leak checker cannot trace; while a window lives, the sanitizer builds do not
    // count the allocations of its thread as leaks.
    struct LeakCheckPause {
        LeakCheckPause();
        ~LeakCheckPause();
        LeakCheckPause(const LeakCheckPause&) = delete;
        LeakCheckPause& operator=(const LeakCheckPause&) = delete;
    };

    Window() = default;
    bool CreateWithContext(const WindowOptions& options, bool es, std::string& error);

    LeakCheckPause leakCheckPause_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string driver_;
    std::string glDescription_;
    bool es_ = false;
    bool relative_ = false;
    bool cursorShown_ = true;
    PointerRelease pointer_;
};

}  // namespace hb
