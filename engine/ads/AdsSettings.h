#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace hb {

// The advertising layer's persistent integer settings ("POP", "RemoveAds"), kept in
// "AdsSettings.json" in the persistent data folder: {"POP": 1}. Every change is written at once,
// atomically. A file that does not read is reported, left as it is and not written over; the
// settings then start empty for this run.
class AdsSettings {
public:
    static constexpr const char* kFileName = "AdsSettings.json";

    static std::filesystem::path FilePath();

    int GetInt(const std::string& key, int defaultValue = 0);
    void SetInt(const std::string& key, int value);

private:
    void EnsureLoaded();

    std::optional<std::map<std::string, int>> values_;
    bool fileDamaged_ = false;
};

}  // namespace hb
