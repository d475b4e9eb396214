#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "engine/log/Log.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<hb::CommandLine> options = hb::CommandLine::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    if (options->headless) return hb::HeadlessRunner::Run(*options);
    hb::Log::Error("This build has no window yet; run with --headless");
    return 1;
}
