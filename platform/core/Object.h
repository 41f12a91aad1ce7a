#pragma once
// Object: the base of everything a Ref<T> can point at (game objects and components).
// Each object owns a small life token; a Ref holds the token, so it can tell that its object
// has died without touching freed memory.

#include <cstdint>

namespace strike {

// Shared between an object and every Ref to it. The object holds one reference; the token is
// freed when the last holder lets go. Main thread only, so the count is not atomic.
struct LifeToken {
    std::uint32_t holders = 1;
    bool alive = true;

    void retain() { ++holders; }
    void release() {
        if (--holders == 0) delete this;
    }
};

class Object {
public:
    Object() : token_(new LifeToken) {}
    // A copy is a new object with a life of its own.
    Object(const Object&) : token_(new LifeToken) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() {
        token_->alive = false;
        token_->release();
    }

    LifeToken* lifeToken() const { return token_; }

private:
    LifeToken* token_;
};

} // namespace strike
