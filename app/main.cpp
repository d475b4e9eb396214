/*
 * Chooses one run mode from the arguments and returns its exit code.
 */
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/MapCommand.h"
#include "app/WindowRunner.h"
#include "engine/log/Log.h"
#include "flow/SaveInfoCommand.h"

#include <iostream>
#include <span>
#include <string_view>

int main(int argc, char** argv) {
    // Tested before Parse, which does not know this command. The program and command names are
    // removed from what it receives.
    if (argc >= 2 && std::string_view(argv[1]) == hb::SaveInfoCommand::kName)
        return hb::SaveInfoCommand::Run(std::span(argv + 2, static_cast<size_t>(argc - 2)), std::cout, std::cerr);
    int exitCode = 0;
    std::optional<hb::CommandLine> options = hb::CommandLine::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    // The map comes first, so it wins over --headless when both are given.
    if (options->map.requested) return hb::MapCommand::Run(*options);
    if (options->headless) return hb::HeadlessRunner::Run(*options);
    return hb::WindowRunner::Run(*options);
}
