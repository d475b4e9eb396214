/*
 * Keeps timed work in reusable slots and, once a frame, runs what has fallen due. Calls queue an
 * entry when they are made, while a sequence queues its own next wake from inside each wait;
 * RunDue merges these entries by due time and passes the live ones to Fire. Cancelling frees a
 * slot but leaves its entries queued, to be dropped later by the generation check. BeginFrame must
 * come before RunDue in each frame, because due times and the same-frame rule are judged by the
 * values it sets.
 */
#include "engine/sequence/Scheduler.h"

#include "engine/scene/Component.h"

#include <algorithm>
#include <cassert>

namespace hb {

void WaitSeconds::await_suspend(Sequence::Handle handle) const {
    auto& promise = handle.promise();
    // Counts from the frame's time, not from the due time of the wake before: a one-second wait
    // begun in a frame at 10.02 falls due at 11.02.
    promise.scheduler->WakeAt(promise.slot, promise.scheduler->Time() + static_cast<double>(seconds));
}

void WaitNextFrame::await_suspend(Sequence::Handle handle) const {
    auto& promise = handle.promise();
    promise.scheduler->WakeNextFrame(promise.slot);
}

Scheduler::~Scheduler() {
    for (Task& task : tasks_)
        if (task.inUse && task.coroutine) task.coroutine.destroy();
}

uint32_t Scheduler::Allocate(Component& owner) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(tasks_.size());
        tasks_.emplace_back();
    }
    Task& task = tasks_[slot];
    task.owner = &owner;
    task.inUse = true;
    task.cancelled = false;
    task.running = false;
    // The count lets CancelWhere and IsInvoking return at once for components that own nothing.
    ++owner.taskCount_;
    return slot;
}

void Scheduler::Release(uint32_t slot) {
    Task& task = tasks_[slot];
    if (task.coroutine) task.coroutine.destroy();
    task.coroutine = {};
    task.call = nullptr;
    task.key.clear();
    task.repeating = false;
    if (task.owner) --task.owner->taskCount_;
    task.owner = nullptr;
    task.inUse = false;
    // Outdates entries still queued for this slot: one made under generation 4 is ignored once the
    // slot is at 5, even if a new task uses it.
    ++task.generation;
    free_.push_back(slot);
}

void Scheduler::Schedule(uint32_t slot, double due) {
    // Goes to incoming_ rather than the heap, so user code that schedules during RunDue doesn't
    // alter the heap being drained.
    incoming_.push_back({due, nextOrder_++, slot, tasks_[slot].generation, frame_});
}

void Scheduler::WakeAt(uint32_t slot, double due) {
    // A sequence that was cancelled while running may still reach a wait; it gets no wake, and
    // Resume then releases it.
    if (!tasks_[slot].cancelled) Schedule(slot, due);
}

// A next-frame wake falls due now: it orders before waits that fall due later in the frame.
void Scheduler::WakeNextFrame(uint32_t slot) {
    if (!tasks_[slot].cancelled) nextFrame_.push_back({now_, nextOrder_++, slot, tasks_[slot].generation, frame_});
}

void Scheduler::Start(Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return;
    uint32_t slot = Allocate(owner);
    tasks_[slot].coroutine = handle;
    // Both fields must be set before the first resume, since the first wait reads them to find its
    // way back here.
    handle.promise().scheduler = this;
    handle.promise().slot = slot;
    Resume(slot);
}

void Scheduler::Resume(uint32_t slot) {
    Sequence::Handle handle = tasks_[slot].coroutine;
    tasks_[slot].running = true;
    handle.resume();
    Task& task = tasks_[slot];  // deques keep references, but re-read for clarity after user code ran
    task.running = false;
    if (handle.done() || task.cancelled) Release(slot);
}

void Scheduler::Invoke(Component& owner, std::string key, float delay, std::function<void()> call) {
    uint32_t slot = Allocate(owner);
    tasks_[slot].call = std::move(call);
    tasks_[slot].key = std::move(key);
    Schedule(slot, now_ + std::max(0.0f, delay));
}

void Scheduler::InvokeRepeating(Component& owner, std::string key, float firstDelay, float period,
                                std::function<void()> call) {
    uint32_t slot = Allocate(owner);
    Task& task = tasks_[slot];
    task.call = std::move(call);
    task.key = std::move(key);
    task.repeating = true;
    task.period = period;
    Schedule(slot, now_ + std::max(0.0f, firstDelay));
}

void Scheduler::Cancel(uint32_t slot) {
    Task& task = tasks_[slot];
    if (!task.inUse || task.cancelled) return;
    task.cancelled = true;
    // A running task can't be destroyed under its own feet. It is only marked here, and Resume or
    // Fire releases it when the user code returns.
    if (!task.running) Release(slot);
}

template <class Predicate>
void Scheduler::CancelWhere(Component& owner, Predicate predicate) {
    if (owner.taskCount_ == 0) return;
    for (uint32_t slot = 0; slot < tasks_.size(); ++slot) {
        const Task& task = tasks_[slot];
        if (task.inUse && task.owner == &owner && predicate(task)) Cancel(slot);
    }
}

void Scheduler::CancelInvoke(Component& owner, std::string_view key) {
    CancelWhere(owner, [&](const Task& task) { return !task.coroutine && task.key == key; });
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view key) const {
    if (owner.taskCount_ == 0) return false;
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const Task& task) {
        return task.inUse && !task.cancelled && task.owner == &owner && !task.coroutine && task.key == key;
    });
}

void Scheduler::StopSequences(Component& owner) {
    CancelWhere(owner, [](const Task& task) { return static_cast<bool>(task.coroutine); });
}

void Scheduler::CancelAll(Component& owner) {
    CancelWhere(owner, [](const Task&) { return true; });
}

void Scheduler::Fire(uint32_t slot, double due) {
    Task& task = tasks_[slot];
    if (task.coroutine) {
        Resume(slot);
        return;
    }
    if (task.repeating) {
        // Reschedule first so that the call may cancel itself.
        double next = due + std::max(0.0f, task.period);
        // Counting from the due time stops drift: with a period of 0.5, a call due at 2.0 but run
        // at 2.1 is next due at 2.5. A period of zero or less means once a frame.
        Schedule(slot, task.period > 0.0f ? next : now_);
    }
    task.running = true;
    task.call();
    Task& after = tasks_[slot];
    after.running = false;
    // If a repeating call cancelled itself, this release also outdates the entry queued above.
    if (!after.repeating || after.cancelled) Release(slot);
}

// The earlier of the heap's top and the next next-frame wake, if either is due.
bool Scheduler::TakeNext(Entry& entry, size_t& nextFrameIndex) {
    bool heapDue = !heap_.empty() && heap_.front().due <= now_;
    bool listDue = nextFrameIndex < dueThisFrame_.size();
    if (!heapDue && !listDue) return false;
    // Later means strictly after, so the list's wake goes first unless the heap's top is due
    // earlier, or at the same time with a lower order number.
    if (listDue && (!heapDue || !Later{}(dueThisFrame_[nextFrameIndex], heap_.front()))) {
        entry = dueThisFrame_[nextFrameIndex++];
        return true;
    }
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    entry = heap_.back();
    heap_.pop_back();
    return true;
}

void Scheduler::RunDue() {
    for (const Entry& entry : incoming_) {
        heap_.push_back(entry);
        std::push_heap(heap_.begin(), heap_.end(), Later{});
    }
    incoming_.clear();
    // Next-frame wakes asked for earlier in this same frame wait for the next one.
    dueThisFrame_.clear();
    std::erase_if(nextFrame_, [&](const Entry& wake) {
        // Kept wakes stay in order, and so do the moved ones, which the merge in TakeNext relies
        // on.
        if (wake.frame == frame_) return false;
        dueThisFrame_.push_back(wake);
        return true;
    });
    size_t nextFrameIndex = 0;
    Entry entry;
    while (TakeNext(entry, nextFrameIndex)) {
        if (entry.frame == frame_) {
            // Set aside instead of pushed back, because a due entry returned to the heap would be
            // taken again by this same loop without end.
            notThisFrame_.push_back(entry);
            continue;
        }
        const Task& task = tasks_[entry.slot];
        if (!task.inUse || task.generation != entry.generation || task.cancelled) continue;
        Fire(entry.slot, entry.due);
    }
    dueThisFrame_.clear();
    incoming_.insert(incoming_.end(), notThisFrame_.begin(), notThisFrame_.end());
    notThisFrame_.clear();
}

}  // namespace hb
