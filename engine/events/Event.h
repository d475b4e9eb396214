#pragma once

#include <functional>
#include <vector>

namespace hb {

// A class-wide event. Subscribers add themselves when their object becomes active and remove
// themselves when it becomes inactive, keyed by owner. Subscribing or unsubscribing while the
// event is being raised is safe: a new subscriber is first called on the next raise, a removed
// one is not called again.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(const void* owner, Handler handler) { subscribers_.push_back({owner, std::move(handler), false}); }

    void Unsubscribe(const void* owner) {
        for (Subscriber& subscriber : subscribers_)
            if (subscriber.owner == owner) subscriber.removed = true;
        if (depth_ == 0) Purge();
    }

    void Invoke(Args... args) {
        ++depth_;
        for (size_t i = 0, n = subscribers_.size(); i < n; ++i) {
            if (subscribers_[i].removed) continue;
            Handler handler = subscribers_[i].handler;  // the list may grow while it runs
            handler(args...);
        }
        if (--depth_ == 0) Purge();
    }

    size_t subscriberCount() const {
        size_t count = 0;
        for (const Subscriber& subscriber : subscribers_) count += subscriber.removed ? 0 : 1;
        return count;
    }

private:
    struct Subscriber {
        const void* owner;
        Handler handler;
        bool removed;
    };

    void Purge() {
        std::erase_if(subscribers_, [](const Subscriber& subscriber) { return subscriber.removed; });
    }

    std::vector<Subscriber> subscribers_;
    int depth_ = 0;
};

}  // namespace hb
