#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The C++ library of the web build's toolchain still keeps coroutines under their old name.
#include <experimental/coroutine>
#endif
#include <cstdint>
#include <exception>
#include <utility>

namespace hb {

#if __has_include(<coroutine>)
namespace coroutines = std;
#else
namespace coroutines = std::experimental;
#endif

class Scheduler;

// A timed sequence: a coroutine that runs a few steps, waits and resumes, owned by the component
// that started it (Component::StartSequence). Write it as a member function returning Sequence:
//
//   Sequence Door::Close() {
//       co_await wait(1.0f);       // one second of scaled game time
//       co_await next_frame();     // the next frame
//   }
//
// It ends when it returns, when its component is destroyed, or when its object is deactivated.
class Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint32_t slot = 0;

        Sequence get_return_object() { return Sequence(coroutines::coroutine_handle<promise_type>::from_promise(*this)); }
        coroutines::suspend_always initial_suspend() noexcept { return {}; }
        coroutines::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coroutines::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes after `seconds` of scaled game time, and never in the frame it started waiting.
inline WaitSeconds wait(float seconds) { return {seconds}; }
// Resumes in the next frame.
inline WaitNextFrame next_frame() { return {}; }

}  // namespace hb
