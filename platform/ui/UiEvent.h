#pragma once
// UiEvent<Args...>: the listener list behind Button::onClick and Slider::onValueChanged.
// Persistent listeners are the ones a scene builder wires (as a level editor would); run-time
// listeners come from game code. removeAllListeners() drops only run-time ones, and a copy (an
// instantiated widget) carries only the persistent ones. Listeners may add or remove listeners
// while the event runs; an exception thrown by a listener is logged and does not stop the others.

#include "platform/core/Log.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace strike {

template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& other) { copyPersistent(other); }
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            for (auto& e : entries_)
                e->removed = true;
            compact();
            copyPersistent(other);
        }
        return *this;
    }

    // Returns an id for removeListener (ids start at 1).
    int addListener(Listener fn) { return add(std::move(fn), false); }
    int addPersistentListener(Listener fn) { return add(std::move(fn), true); }
    bool removeListener(int id) {
        for (auto& e : entries_)
            if (e->id == id && !e->removed) {
                e->removed = true;
                compact();
                return true;
            }
        return false;
    }
    void removeAllListeners() {
        for (auto& e : entries_)
            if (!e->persistent) e->removed = true;
        compact();
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& e : entries_)
            n += e->removed ? 0 : 1;
        return n;
    }

    // Listeners added while this runs are called from the next invoke on.
    void invoke(Args... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry* e = entries_[i].get();
            if (e->removed) continue;
            try {
                e->fn(args...);
            } catch (const std::exception& ex) {
                Log::error("UiEvent::invoke: listener ", e->id, " threw: ", ex.what());
            } catch (...) {
                Log::error("UiEvent::invoke: listener ", e->id, " threw a non-standard exception");
            }
        }
        --depth_;
        compact();
    }

private:
    struct Entry {
        int id;
        bool persistent;
        bool removed;
        Listener fn;
    };

    int add(Listener fn, bool persistent) {
        if (!fn) {
            Log::error("UiEvent::addListener: empty listener ignored");
            return 0;
        }
        entries_.push_back(std::make_unique<Entry>(Entry{nextId_, persistent, false, std::move(fn)}));
        return nextId_++;
    }
    void copyPersistent(const UiEvent& other) {
        for (const auto& e : other.entries_)
            if (e->persistent && !e->removed) add(e->fn, true);
    }
    // Removed entries stay in place while an invoke walks the list.
    void compact() {
        if (depth_ == 0) std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    int nextId_ = 1;
    int depth_ = 0;
};

} // namespace strike
