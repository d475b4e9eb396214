#pragma once

#include "engine/sequence/Sequence.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

class Component;

// Runs the timed sequences and the delayed and repeating calls of one scene, in scaled game time.
//
// Rules:
// - Everything falls due at a time; what is due resumes once a frame (after the per-frame
//   updates), in the order it fell due, ties in the order it was scheduled.
// - Nothing scheduled during a frame runs in that same frame: a zero wait or next_frame()
//   resumes in the next frame, and a repeating call fires at most once a frame, its due times
//   staying exact multiples of its period after the first.
// - Everything belongs to a component and ends with it: destroying the component or
//   deactivating its object cancels it (Component calls CancelAll). Disabling the component
//   alone does not.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts a frame: the scaled game time at which its schedule is judged.
    void BeginFrame(double now) {
        now_ = now;
        ++frame_;
    }
    double Time() const { return now_; }

    // Runs the sequence up to its first wait, then schedules it.
    void Start(Component& owner, Sequence sequence);
    void Invoke(Component& owner, std::string key, float delay, std::function<void()> call);
    void InvokeRepeating(Component& owner, std::string key, float firstDelay, float period,
                         std::function<void()> call);
    void CancelInvoke(Component& owner, std::string_view key);
    bool IsInvoking(const Component& owner, std::string_view key) const;
    void StopSequences(Component& owner);
    // Cancels every sequence and call of the component.
    void CancelAll(Component& owner);

    // Resumes everything that is due at the current time.
    void RunDue();

    size_t LiveCount() const { return tasks_.size() - free_.size(); }

    // Used by the wait awaiters.
    void WakeAt(uint32_t slot, double due);
    void WakeNextFrame(uint32_t slot);

private:
    struct Task {
        Component* owner = nullptr;
        Sequence::Handle coroutine;
        std::function<void()> call;
        std::string key;
        float period = 0.0f;
        bool repeating = false;
        bool running = false;
        bool cancelled = false;
        bool inUse = false;
        uint32_t generation = 0;
    };
    struct Entry {
        double due;
        uint64_t order;
        uint32_t slot;
        uint32_t generation;
        uint64_t frame;  // the frame it was scheduled in, which it never runs in
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };

    uint32_t Allocate(Component& owner);
    void Release(uint32_t slot);
    void Schedule(uint32_t slot, double due);
    bool TakeNext(Entry& entry, size_t& nextFrameIndex);
    void Cancel(uint32_t slot);
    void Resume(uint32_t slot);
    void Fire(uint32_t slot, double due);
    template <class Predicate>
    void CancelWhere(Component& owner, Predicate predicate);

    double now_ = 0.0;
    uint64_t frame_ = 0;
    uint64_t nextOrder_ = 0;
    std::deque<Task> tasks_;  // a deque, so a running task stays put while others are added
    std::vector<uint32_t> free_;
    // Timed work waits in a heap. Next-frame wakes, the common case, skip it: they arrive in time
    // order already, so a plain list merged with the heap keeps the order they fell due in.
    std::vector<Entry> heap_;
    std::vector<Entry> incoming_;
    std::vector<Entry> nextFrame_;
    std::vector<Entry> dueThisFrame_;
    std::vector<Entry> notThisFrame_;
};

}  // namespace hb
