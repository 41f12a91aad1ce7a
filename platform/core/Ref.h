#pragma once
// Ref<T>: a weak handle to a game object or component. It reads as null once the object has been
// destroyed (at the end of the frame Destroy was called in) or its scene unloaded, so holders
// check it before use instead of keeping dangling pointers.

#include "platform/core/Object.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace strike {

class RefBase {
public:
    Object* object() const { return token_ && token_->alive ? object_ : nullptr; }
    bool alive() const { return object() != nullptr; }
    explicit operator bool() const { return alive(); }

protected:
    RefBase() = default;
    explicit RefBase(Object* o) { assign(o); }
    RefBase(const RefBase& other);
    RefBase& operator=(const RefBase& other) {
        if (this != &other) assign(other.object());
        return *this;
    }
    ~RefBase() { drop(); }

    void assign(Object* o) {
        // Compare life tokens, not addresses: a new object may live where a dead one did.
        if (o && o->lifeToken() == token_) return;
        drop();
        object_ = o;
        token_ = o ? o->lifeToken() : nullptr;
        if (token_) token_->retain();
    }

private:
    friend class CloneRefCapture;
    void drop() {
        if (token_) token_->release();
        token_ = nullptr;
        object_ = nullptr;
    }
    Object* object_ = nullptr;
    LifeToken* token_ = nullptr;
};

// While an Instantiate copies components, every Ref copied is recorded so it can be pointed at
// the clone of its target when that target is part of the copied hierarchy.
class CloneRefCapture {
public:
    static bool active() { return current_ != nullptr; }
    static void record(RefBase* ref) { current_->refs_.push_back(ref); }

    CloneRefCapture() { current_ = this; }
    ~CloneRefCapture() { current_ = nullptr; }
    CloneRefCapture(const CloneRefCapture&) = delete;
    CloneRefCapture& operator=(const CloneRefCapture&) = delete;

    // Retargets every recorded Ref for which `map` returns a replacement.
    template <class Map> void remap(const Map& map) {
        for (RefBase* ref : refs_) {
            Object* target = ref->object();
            if (!target) continue;
            if (Object* replacement = map(target)) ref->assign(replacement);
        }
        refs_.clear();
    }

private:
    static inline CloneRefCapture* current_ = nullptr;
    std::vector<RefBase*> refs_;
};

inline RefBase::RefBase(const RefBase& other) {
    assign(other.object());
    if (CloneRefCapture::active()) CloneRefCapture::record(this);
}

template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(toObject(p)) {}
    Ref(T& p) : RefBase(toObject(&p)) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : RefBase(toObject(static_cast<T*>(other.get()))) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    static Object* toObject(T* p) { return p ? static_cast<Object*>(p) : nullptr; }
};

} // namespace strike
