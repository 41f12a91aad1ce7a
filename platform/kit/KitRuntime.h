#pragma once
// KitRuntime<T>: a member wrapper for a component's run-time state. Copying it gives a fresh,
// default value, so a kit component's defaulted copy constructor (used by Instantiate to clone
// prefabs) copies the configuration and starts the clone's run-time state afresh.

#include <utility>

namespace strike {

template <class T> struct KitRuntime {
    T value{};

    KitRuntime() = default;
    KitRuntime(const KitRuntime&) : value() {}
    KitRuntime& operator=(const KitRuntime&) {
        value = T();
        return *this;
    }

    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
    T& operator*() { return value; }
    const T& operator*() const { return value; }
};

} // namespace strike
