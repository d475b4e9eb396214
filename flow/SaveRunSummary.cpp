// The "save" section of the headless closing line: whether every save of the run was written,
// and why the first one that failed was not. A run whose progress was lost must not read as a
// good one.
#include "engine/core/RunSummary.h"
#include "flow/DataHandler.h"

#include <nlohmann/json.hpp>

namespace hb {

namespace {

std::optional<nlohmann::json> SaveSection(Scene&) {
    const DataHandler* handler = DataHandler::Instance();
    if (!handler) return std::nullopt;
    nlohmann::json section{{"ok", handler->saveError().empty()}};
    if (!handler->saveError().empty()) section["error"] = handler->saveError();
    return section;
}

[[maybe_unused]] const bool saveSection = RunSummary::AddSection("save", SaveSection);

}  // namespace

}  // namespace hb
