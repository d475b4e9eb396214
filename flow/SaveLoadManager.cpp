#include "flow/SaveLoadManager.h"

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "flow/GameData.h"
#include "flow/NrbfReader.h"
#include "flow/NrbfWriter.h"

#include <optional>
#include <string>

namespace hb {

namespace {

constexpr int kMaxDamagedCopies = 100;

std::optional<std::filesystem::path> FreeDamagedName(const std::filesystem::path& file) {
    for (int copy = 1; copy <= kMaxDamagedCopies; ++copy) {
        std::filesystem::path name = file.string() + ".damaged" + (copy == 1 ? "" : "." + std::to_string(copy));
        std::error_code error;
        if (!std::filesystem::exists(name, error) && !error) return name;
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path SaveLoadManager::FilePath() {
    return Files::PersistentDataPath().string() + "/" + std::string(fileName);
}

bool SaveLoadManager::SaveDate(const GameData& data) {
    std::filesystem::path file = FilePath();
    std::string error;
    std::optional<std::string> bytes = NrbfWriter::Write(data, error);
    if (!bytes) {
        Log::Error("{}: not saved: {}", file.string(), error);
        return false;
    }
    if (Files::Exists(file) && !KeepDamagedFile(file)) return false;
    // The save stays readable by its owner only, as a private file of the player's.
    return Files::WriteAtomic(file, *bytes, Files::Access::OwnerOnly);
}

// True when the file may be replaced: it reads as a save, or a copy of it has been kept.
bool SaveLoadManager::KeepDamagedFile(const std::filesystem::path& file) {
    std::optional<std::string> old = Files::ReadAll(file);
    if (!old) {
        Log::Error("{}: not saved: the existing file cannot be read, so it is left as it is", file.string());
        return false;
    }
    if (NrbfReader::Read(*old).data) return true;
    std::optional<std::filesystem::path> copy = FreeDamagedName(file);
    if (!copy) {
        Log::Error("{}: not saved: no free name to keep the damaged file under", file.string());
        return false;
    }
    if (!Files::WriteAtomic(*copy, *old, Files::Access::OwnerOnly)) {
        Log::Error("{}: not saved: the damaged file could not be kept", file.string());
        return false;
    }
    Log::Info("{}: the damaged save was kept as {}", file.string(), copy->string());
    return true;
}

void SaveLoadManager::SaveDefualtData(const GameData&) {
    if (Files::Exists(FilePath())) return;
    if (SaveDate(GameData())) Log::Info(Files::PersistentDataPath().string() + "File created");
}

std::shared_ptr<GameData> SaveLoadManager::LoadData() {
    std::filesystem::path file = FilePath();
    if (!Files::Exists(file)) {
        Log::Error("No Data File Saved");
        return nullptr;
    }
    std::optional<std::string> bytes = Files::ReadAll(file);
    if (!bytes) return nullptr;
    NrbfReader::Result read = NrbfReader::Read(*bytes);
    if (!read.data) Log::Error("{}: {}", file.string(), read.error);
    return read.data;
}

}  // namespace hb
