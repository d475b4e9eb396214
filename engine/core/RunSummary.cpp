/*
 * Gathers named callbacks in one process-wide list, then calls them in registration order to fill
 * a JSON object.
 */
#include "engine/core/RunSummary.h"

#include <nlohmann/json.hpp>

namespace hb {

std::vector<RunSummary::Entry>& RunSummary::Sections() {
    static std::vector<Entry> sections;
    return sections;
}

bool RunSummary::AddSection(std::string name, Section section) {
    Sections().push_back({std::move(name), std::move(section)});
    return true;
}

void RunSummary::WriteSections(Scene& scene, nlohmann::json& summary) {
    // With two sections of one name, the later value replaces the earlier.
    for (const Entry& entry : Sections())
        if (auto value = entry.section(scene)) summary[entry.name] = std::move(*value);
}

}  // namespace hb
