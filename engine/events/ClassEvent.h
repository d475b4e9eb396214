#pragma once

#include "engine/events/Event.h"
#include "engine/time/Runtime.h"

#include <cstddef>

namespace hb {

// A class-wide event (`static inline ClassEvent<...> OnSomething;`) whose subscribers live in
// the running runtime: the static member is only the key, so runtimes side by side (as tests
// make them) never call each other's subscribers. Outside a running game there are none.
template <class... Args>
class ClassEvent {
public:
    using Handler = typename Event<Args...>::Handler;

    void Subscribe(const void* owner, Handler handler) const {
        Runtime::Current().classState().template Get<Event<Args...>>(this).Subscribe(owner, std::move(handler));
    }
    void Unsubscribe(const void* owner) const {
        if (Event<Args...>* event = Running()) event->Unsubscribe(owner);
    }
    void Invoke(Args... args) const {
        if (Event<Args...>* event = Running()) event->Invoke(args...);
    }
    size_t subscriberCount() const {
        Event<Args...>* event = Running();
        return event ? event->subscriberCount() : 0;
    }

private:
    Event<Args...>* Running() const {
        Runtime* runtime = Runtime::TryCurrent();
        return runtime ? runtime->classState().template Find<Event<Args...>>(this) : nullptr;
    }
};

}  // namespace hb
