#pragma once
// ContentFailure: the whole of the gameplay scene when its content cannot be used. It repeats
// why in the log and ends the run when the scene starts, instead of playing an empty level.

#include "platform/core/Behaviour.h"

#include <string>

namespace strike::gameplay_scene {

class ContentFailure final : public Behaviour {
public:
    explicit ContentFailure(std::string reason) : reason_(std::move(reason)) {}
    ContentFailure(const ContentFailure& other) = default;

    const std::string& reason() const { return reason_; }

protected:
    void start() override;

private:
    std::string reason_;
};

} // namespace strike::gameplay_scene
