#include "flow/SaveLoadManager.h"

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "flow/DamagedFile.h"
#include "flow/GameData.h"
#include "flow/NrbfReader.h"
#include "flow/NrbfWriter.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace hb {

std::filesystem::path SaveLoadManager::FilePath() {
    return Files::PersistentDataPath().string() + "/" + std::string(fileName);
}

bool SaveLoadManager::SaveDate(const GameData& data) {
    std::string error;
    if (SaveDate(data, error)) return true;
    Log::Error(error);
    return false;
}

bool SaveLoadManager::SaveDate(const GameData& data, std::string& error) {
    if (Files::PersistentDataReadOnly()) return true;
    std::filesystem::path file = FilePath();
    std::optional<std::string> bytes = NrbfWriter::Write(data, error);
    if (!bytes) {
        error = fmt::format("{}: not saved: {}", file.string(), error);
        return false;
    }
    // Only a regular file is ever replaced: a link could lead out of the data folder.
    if (std::string kind = Files::NotARegularFile(file, Files::Links::Kept); !kind.empty()) {
        error = fmt::format("{}: not saved: the save file is {}", file.string(), kind);
        return false;
    }
    if (Files::Exists(file) && !KeepDamagedFile(file, error)) return false;
    // The save stays readable by its owner only, as a private file of the player's.
    return Files::WriteAtomic(file, *bytes, Files::Access::OwnerOnly, error);
}

// True when the file may be replaced: it reads as a save, or a copy of it has been kept (a file
// larger than any save is moved aside whole instead of being read).
bool SaveLoadManager::KeepDamagedFile(const std::filesystem::path& file, std::string& error) {
    std::optional<std::string> old = Files::ReadAtMost(file, NrbfReader::kMaxFileBytes);
    if (!old) {
        error = fmt::format("{}: not saved: the existing file cannot be read, so it is left as it is", file.string());
        return false;
    }
    if (old->size() <= NrbfReader::kMaxFileBytes && NrbfReader::Read(*old).data) return true;
    std::optional<std::filesystem::path> copy = DamagedFile::FreeName(file);
    if (!copy) {
        error = fmt::format("{}: not saved: no free name to keep the damaged file under", file.string());
        return false;
    }
    std::string why;
    bool kept = false;
    if (old->size() <= NrbfReader::kMaxFileBytes) {
        kept = Files::WriteAtomic(*copy, *old, Files::Access::OwnerOnly, why);
    } else {
        kept = Files::Rename(file, *copy, why);
    }
    if (!kept) {
        error = fmt::format("{}: not saved: the damaged file could not be kept ({})", file.string(), why);
        return false;
    }
    Log::Info("{}: the damaged save was kept as {}", file.string(), copy->string());
    return true;
}

void SaveLoadManager::SaveDefualtData(const GameData& data) {
    if (std::string error; !SaveDefualtData(data, error)) Log::Error(error);
}

bool SaveLoadManager::SaveDefualtData(const GameData&, std::string& error) {
    if (Files::Exists(FilePath()) || Files::PersistentDataReadOnly()) return true;
    if (!SaveDate(GameData(), error)) return false;
    Log::Info(Files::PersistentDataPath().string() + "File created");
    return true;
}

std::shared_ptr<GameData> SaveLoadManager::LoadData() {
    std::filesystem::path file = FilePath();
    if (std::string kind = Files::NotARegularFile(file, Files::Links::Kept); !kind.empty()) {
        Log::Error("{}: it is {}, not a save file", file.string(), kind);
        return nullptr;
    }
    if (!Files::Exists(file)) {
        // A run that only reads keeps the default record it would otherwise have written.
        if (Files::PersistentDataReadOnly()) return nullptr;
        Log::Error("No Data File Saved");
        return nullptr;
    }
    std::optional<std::string> bytes = Files::ReadAtMost(file, NrbfReader::kMaxFileBytes);
    if (!bytes) {
        Log::Error("{}: cannot be read: {}", file.string(), std::strerror(errno));
        return nullptr;
    }
    if (bytes->size() > NrbfReader::kMaxFileBytes) {
        Log::Error("{}: at byte 0: the file is larger than a save file may be ({} bytes)", file.string(),
                   NrbfReader::kMaxFileBytes);
        return nullptr;
    }
    NrbfReader::Result read = NrbfReader::Read(*bytes);
    if (!read.data) Log::Error("{}: {}", file.string(), read.error);
    return read.data;
}

}  // namespace hb
