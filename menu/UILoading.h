#pragma once
// UILoading: the loading screen. Init (from the weapon store's Next) waits 2 seconds, then loads
// "GamePlay" in the background; while that load runs the bar's fill follows its progress, and the
// menu scene is replaced once it is done.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <memory>

namespace strike {

class Image;
struct SceneLoadProgress;

class UILoading : public Behaviour {
public:
    static constexpr float kLoadDelay = 2.f; // seconds between Init and the start of the load
    static constexpr const char* kGamePlayScene = "GamePlay";

    UILoading() = default;
    UILoading(const UILoading& other) : Behaviour(other), img_Loading(other.img_Loading) {}

    // --- set by the scene builder ---
    Ref<Image> img_Loading; // filled horizontally, 0..1

    void Init();

    // The running load, or null before it starts (or when it could not start).
    const std::shared_ptr<const SceneLoadProgress>& syn() const { return syn_; }

protected:
    void update() override;

private:
    void LoadScene();

    std::shared_ptr<const SceneLoadProgress> syn_;
};

} // namespace strike
