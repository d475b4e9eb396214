#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace hb {

// The last few changes of one state machine (a guard, a quest, the tutorial), each with the
// reason it gave, for the run summary, the developer overlay and tests that read
// "patrol → alert (noise) → chase (sighted)". Older entries fall off the front.
class TransitionLog {
public:
    static constexpr size_t kKept = 16;

    struct Entry {
        std::string from;
        std::string to;
        std::string reason;
        double time = 0.0;
        // "from → to (reason)".
        std::string Describe() const;
    };

    // Records a change at the current game time.
    void Record(std::string from, std::string to, std::string reason);

    const std::deque<Entry>& entries() const { return entries_; }
    // Every entry described, oldest first.
    std::vector<std::string> Described() const;

private:
    std::deque<Entry> entries_;
};

}  // namespace hb
