/*
 * Keeps integer settings in memory and mirrors them to a JSON file. Both GetInt and SetInt call
 * EnsureLoaded first, so the file is read on first use and later reads come from the map.
 */
#include "engine/ads/AdsSettings.h"

#include "engine/files/Files.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <climits>

namespace hb {

std::filesystem::path AdsSettings::FilePath() { return Files::PersistentDataPath() / kFileName; }

void AdsSettings::EnsureLoaded() {
    if (values_) return;
    // Set before the file is read, so a missing or damaged file leaves an empty map and is not
    // tried again.
    values_.emplace();
    std::filesystem::path file = FilePath();
    if (!Files::Exists(file)) return;
    std::optional<std::string> text = Files::ReadAll(file);
    // Parsing without exceptions yields a discarded value on bad syntax, and a failed read yields
    // null; neither is an object, so one check covers both.
    nlohmann::json document = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!document.is_object()) {
        Log::Error("{}: not an object of integer settings; it is left as it is", file.string());
        fileDamaged_ = true;
        return;
    }
    for (const auto& [key, value] : document.items()) {
        // A bad entry is skipped and the rest are kept: 2147483648 is beyond int, and 1.0 is not
        // an integer.
        if (!value.is_number_integer() || value.get<long long>() < INT_MIN || value.get<long long>() > INT_MAX) {
            Log::Error("{}: /{}: expected an integer, got {}", file.string(), key, value.dump());
            continue;
        }
        (*values_)[key] = value.get<int>();
    }
}

int AdsSettings::GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    auto found = values_->find(key);
    return found == values_->end() ? defaultValue : found->second;
}

void AdsSettings::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    (*values_)[key] = value;
    // The new value still holds in memory for this run; only the write is withheld.
    if (fileDamaged_ || Files::PersistentDataReadOnly()) return;
    nlohmann::json document(*values_);
    Files::WriteAtomic(FilePath(), document.dump(2) + "\n");
}

}  // namespace hb
