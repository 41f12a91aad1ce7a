#pragma once
// A component that writes each lifecycle hook it receives into a shared list, so tests can
// compare the order of events across objects.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "tests/support/FixedStep.h"

#include <string>
#include <vector>

namespace strike::test {

class EventRecorder : public Behaviour {
public:
    EventRecorder() = default;
    EventRecorder(std::vector<std::string>* events, std::string label)
        : events_(events), label_(std::move(label)) {}

    std::vector<std::string>* events_ = nullptr;
    std::string label_;

    // Puts its update or lateUpdate asleep, or wakes it (see Component::setUpdateAsleep).
    void sleepUpdate(bool asleep) { setUpdateAsleep(asleep); }
    void sleepLateUpdate(bool asleep) { setLateUpdateAsleep(asleep); }

protected:
    void record(const char* hook) {
        if (events_) events_->push_back(label_ + "." + hook);
    }
    void awake() override { record("awake"); }
    void onEnable() override { record("onEnable"); }
    void start() override { record("start"); }
    void update() override { record("update"); }
    void lateUpdate() override { record("lateUpdate"); }
    void onDisable() override { record("onDisable"); }
    void onDestroy() override { record("onDestroy"); }
};

inline constexpr float kFrame = kFixedStep;

} // namespace strike::test
