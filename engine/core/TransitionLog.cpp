/*
 * Keeps a bounded history of state changes, stamped with game time, and renders it as text.
 */
#include "engine/core/TransitionLog.h"

#include "engine/time/Time.h"

#include <fmt/format.h>

namespace hb {

std::string TransitionLog::Entry::Describe() const { return fmt::format("{} → {} ({})", from, to, reason); }

void TransitionLog::Record(std::string from, std::string to, std::string reason) {
    entries_.push_back({std::move(from), std::move(to), std::move(reason), Time::time()});
    // Each call adds one entry, so one pop restores the limit: the 17th drops the first.
    if (entries_.size() > kKept) entries_.pop_front();
}

std::vector<std::string> TransitionLog::Described() const {
    std::vector<std::string> described;
    described.reserve(entries_.size());
    for (const Entry& entry : entries_) described.push_back(entry.Describe());
    return described;
}

}  // namespace hb
