#pragma once
// CanvasGroup: fades and gates a UI subtree. Alpha multiplies down the tree; interactable false
// disables every Selectable below; blocksRaycasts false lets touches through to what is below.
// ignoreParentGroups stops the groups above from having a say. Disabled groups have no effect.

#include "platform/core/Component.h"

namespace strike {

class GameObject;

class CanvasGroup : public Component {
public:
    struct Effect {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    CanvasGroup() = default;

    float alpha() const { return alpha_; }
    void setAlpha(float alpha); // clamped to 0..1
    bool interactable() const { return interactable_; }
    void setInteractable(bool v);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool v);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool v);

    // The combined effect of the groups on `object` and above it.
    static Effect resolve(const GameObject& object);

private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace strike
