#pragma once
// EventSystem: the UI event pass. A scene service that steps in FramePhase::Input right after the
// Input service polled the devices: one pass per frame hit-tests every touch against the UI
// (topmost first, see UiDrawList) and sends pointer down / up / click, enter / exit and begin
// drag / drag / end drag to the handlers (see PointerHandlers.h). Fingers are independent; on
// desktop the left mouse button is finger 0. Only one EventSystem runs per engine: the active
// scene's, else the persistent scene's.
//
// Order within a frame for one finger: enter/exit, down (press frame); drag start and drag
// (move frames); up, click, end drag, exit (release frame). A drag starts once the finger moved
// at least dragThreshold() pixels from the press (or on the first move when the pressed handler
// cleared useDragThreshold); a drag that starts on an object other than the pressed one takes
// the press over, so the release clicks nothing.

#include "platform/core/Service.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiDrawList.h"

#include <cstdint>
#include <vector>

namespace strike {

class Engine;
class Input;
struct Touch;

class EventSystem final : public Service {
public:
    static constexpr float kDefaultDragThreshold = 5.f;

    explicit EventSystem(Engine& engine) : engine_(&engine) {}

    // The event system of the active scene, else of the persistent scene, or nullptr.
    static EventSystem* find(Engine& engine);

    // True when the finger's current position is over a raycast target; fingerId -1 asks about
    // the mouse pointer. A finger that is not down is over nothing. A finger hit-tested by this
    // frame's pass at the same position, with nothing in the UI changed since, is answered from
    // that pass.
    bool isPointerOverUI(int fingerId = -1) const;
    // The object of the topmost raycast target at a screen point, or nullptr.
    GameObject* raycast(glm::vec2 screenPoint) const;
    // The press state of a finger that is down, or nullptr.
    const PointerEventData* pointer(int fingerId) const;

    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels < 0.f ? 0.f : pixels; }

    // The draw list of this frame's pass (a renderer may reuse it).
    const UiDrawList& drawList() const { return drawList_; }

    void onPhase(FramePhase phase, Engine& engine) override;

private:
    // One finger's hit test of this frame's pass, and the UI state it was made in. isPointerOverUI
    // keeps it current: after a change in the UI it asks whether the graphic still catches the
    // finger (then a graphic is over it, whatever else moved) before it tests the whole list.
    struct FingerHit {
        int fingerId = 0;
        glm::vec2 position{0.f};
        UiDrawList::Hit hit;
        Ref<Graphic> alive;   // hit.graphic while it exists
        std::uint64_t at = 0; // the change clock when it was last known (see UiDrawList::lastChange)
    };

    struct Pointer {
        bool inUse = false;
        bool seen = false;
        PointerEventData data;
        Ref<GameObject> clickTarget;
        // The enter handler last found for `enterHit` (a walk over every parent's components),
        // kept while nothing changed in the structure of that hierarchy.
        Ref<GameObject> enterHit, enterHandler;
        std::uint64_t enterFoundAt = 0;
    };

    void process(Input& input);
    void processTouch(const Touch& touch);
    void press(Pointer& p, const Touch& touch, GameObject* hit);
    void move(Pointer& p, GameObject* hit);
    void release(Pointer& p, GameObject* hit, bool canceled);
    void updateEnter(Pointer& p, GameObject* hit);
    GameObject* enterHandlerOf(Pointer& p, GameObject* hit);
    Pointer* findPointer(int fingerId);
    Pointer& acquirePointer(int fingerId);

    Engine* engine_;
    UiDrawList drawList_;
    std::vector<Pointer> pointers_;
    mutable std::vector<FingerHit> fingerHits_;
    float dragThreshold_ = kDefaultDragThreshold;
    bool warnedNoInput_ = false;
};

} // namespace strike
