#pragma once
// Singleton<T>: the base of a component type T of which a scene has one object, reached from
// anywhere as T::Instance(). The look-up registers the first T found in the loaded scenes (the
// active one, then the persistent one), or creates an object named after the type with a new T
// on it. Once the application has started quitting, the look-up returns null and says so in the
// log: objects torn down after the quit must not bring a new instance to life.
//
// The creation handler (awake) registers the first instance and keeps its object across scene
// loads; a later one destroys its own object. A type may replace it (UIManager lives and dies
// with its menu scene and is registered by the look-up). Subclasses that override onEnable or
// onDisable call the base's: they sign the component up for the application's quit notice.

#include "platform/app/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

#include <string>
#include <typeinfo>

namespace strike {

// The unqualified name of a type ("UIManager" for strike::UIManager), for object names and logs.
std::string singletonTypeName(const std::type_info& type);

template <class T> class Singleton : public Behaviour {
public:
    Singleton() = default;
    Singleton(const Singleton& other) : Behaviour(other) {}
    ~Singleton() override { leaveQuitNotice(); }

    // The registered instance, found or created on first use; null once the application quits.
    static T* Instance();
    // A live instance is registered (a destroyed one counts as absent).
    static bool HasInstance() { return instance_.get() != nullptr; }
    static bool IsDestroyed() { return !HasInstance(); }
    // Set by the quit handler, never reset.
    static bool applicationIsQuitting() { return applicationIsQuitting_; }

protected:
    // The creation handler.
    void awake() override;
    // The application-quit handler: clears the registration and refuses later look-ups.
    virtual void onApplicationQuit();

    void onEnable() override;
    void onDisable() override { leaveQuitNotice(); }

    // Registers `self` as the instance (the look-up and the creation handler do this).
    static void registerInstance(T* self) { instance_ = self; }

private:
    void leaveQuitNotice() {
        if (quitListener_ != 0) Application::removeQuitListener(quitListener_);
        quitListener_ = 0;
    }

    static inline Ref<T> instance_;
    static inline bool applicationIsQuitting_ = false;
    int quitListener_ = 0;
};

template <class T> T* Singleton<T>::Instance() {
    if (applicationIsQuitting_) {
        Log::warning(singletonTypeName(typeid(T)),
                     " [Singleton] is already destroyed. Returning null. Please check HasInstance first "
                     "before accessing instance in destructor.");
        return nullptr;
    }
    if (T* live = instance_.get()) return live;
    Engine* engine = Engine::current();
    if (!engine) {
        Log::error(singletonTypeName(typeid(T)), " [Singleton]: no engine is running; no instance to find");
        return nullptr;
    }
    if (T* found = engine->findObjectOfType<T>()) {
        instance_ = found;
        return found;
    }
    GameObject& object = engine->scene().createObject(singletonTypeName(typeid(T)));
    T& created = object.addComponent<T>();
    instance_ = &created;
    return &created;
}

template <class T> void Singleton<T>::awake() {
    T* self = static_cast<T*>(this);
    if (T* live = instance_.get(); live && live != self) {
        scene().destroy(gameObject());
        return;
    }
    instance_ = self;
    engine().keepAcrossLoads(gameObject());
}

template <class T> void Singleton<T>::onApplicationQuit() {
    instance_ = nullptr;
    applicationIsQuitting_ = true;
    Log::info(singletonTypeName(typeid(T)),
              " [Singleton] instance destroyed: the application-quit event destroyed it");
}

template <class T> void Singleton<T>::onEnable() {
    if (quitListener_ != 0) return;
    Ref<Singleton> self = this;
    quitListener_ = Application::addQuitListener([self] {
        if (Singleton* s = self.get()) s->onApplicationQuit();
    });
}

} // namespace strike
