#pragma once
// ContentFailure: the whole of the gameplay scene when its content cannot be used. It repeats
// why in the log and ends the run when the scene starts, instead of playing an empty level.

#include "platform/app/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"

#include <string>

namespace strike::gameplay_scene {

class ContentFailure final : public Behaviour {
public:
    explicit ContentFailure(std::string reason) : reason_(std::move(reason)) {}
    ContentFailure(const ContentFailure& other) = default;

    const std::string& reason() const { return reason_; }

protected:
    void start() override {
        Log::error("GamePlay: ", reason_, "; the game ends");
        Application::quit();
    }

private:
    std::string reason_;
};

} // namespace strike::gameplay_scene
