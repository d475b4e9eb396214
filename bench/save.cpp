// Saving and loading the default record: in memory (the format alone) and through the file
// (write beside, flush to disk, rename; then read back).
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "flow/GameData.h"
#include "flow/NrbfReader.h"
#include "flow/NrbfWriter.h"
#include "flow/SaveLoadManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

void SaveAndLoadInMemory(benchmark::State& state) {
    hb::GameData data;
    std::string error;
    for (auto _ : state) {
        std::optional<std::string> bytes = hb::NrbfWriter::Write(data, error);
        hb::NrbfReader::Result read = hb::NrbfReader::Read(*bytes);
        benchmark::DoNotOptimize(read.data);
    }
}
BENCHMARK(SaveAndLoadInMemory);

void SaveAndLoadFile(benchmark::State& state) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("hb-bench-save-" + std::to_string(::getpid()));
    hb::Files::SetPersistentDataPath(folder);
    hb::Log::SetConsoleEnabled(false);
    hb::GameData data;
    for (auto _ : state) {
        hb::SaveLoadManager::SaveDate(data);
        benchmark::DoNotOptimize(hb::SaveLoadManager::LoadData());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveAndLoadFile)->Unit(benchmark::kMicrosecond);

}  // namespace
