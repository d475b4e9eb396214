/*
 * Reads the command line and hands the whole run to one command or runner, whose result becomes
 * the process's exit code.
 */
#include "app/CheckCommand.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/MapCommand.h"
#include "app/WindowRunner.h"
#include "engine/log/Log.h"
#include "flow/SaveInfoCommand.h"

#include <iostream>

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<hb::CommandLine> options = hb::CommandLine::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    // The first match wins, so a check requested together with headless runs only the check; the
    // window is the fallback.
    if (options->saveInfo.requested) return hb::SaveInfoCommand::Show(options->saveInfo.file, std::cout, std::cerr);
    if (options->check.requested) return hb::CheckCommand::Run(*options);
    if (options->map.requested) return hb::MapCommand::Run(*options);
    if (options->headless) return hb::HeadlessRunner::Run(*options);
    return hb::WindowRunner::Run(*options);
}
