/*
 * Turns the frame's touches into UI handler calls. Once per Input phase the draw list is rebuilt,
 * then each touch is hit-tested and passed to press(), move() or release(); a held finger that is
 * no longer reported is cancelled. A Pointer slot carries the targets found by press() into later
 * frames until release() frees it. Targets are searched upward from the hit object, so a child
 * without handlers leaves its touches to a parent. The hits are kept for isPointerOverUI().
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneChanges.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerHandlers.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace strike {

namespace {

template <class H> bool hasHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (componentCast<H>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The first object from `start` up through its parents with an active handler of H.
template <class H> GameObject* findHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().activeInHierarchy() && hasHandler<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls `fn` on every active and enabled H of `object` (handlers may add components meanwhile).
template <class H, class Fn> void deliver(GameObject* object, Fn fn) {
    // Callers pass the result of a search or of a Ref unchecked, so "no target" ends here.
    if (!object) return;
    const auto& components = object->components();
    // Goes by index and reads the size again at each step, because a handler that adds components
    // could invalidate an iterator.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        // Checked just before each call, so a component disabled by an earlier handler of the same
        // event is skipped.
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = componentCast<H>(c)) fn(*h);
    }
}

} // namespace

EventSystem* EventSystem::find(Engine& engine) {
    if (auto* es = engine.scene().findService<EventSystem>()) return es;
    return engine.persistentScene().findService<EventSystem>();
}

bool EventSystem::isPointerOverUI(int fingerId) const {
    Input* input = Input::find(*engine_);
    if (!input) return false;
    glm::vec2 position = input->mousePosition();
    if (fingerId != -1) {
        const Touch* t = input->findTouch(fingerId);
        if (!t) return false;
        position = t->position;
        for (FingerHit& f : fingerHits_) {
            if (f.fingerId != fingerId || f.position != position) continue;
            // Nothing changed since the stored answer, so the hit stands; an empty Ref here means
            // the finger was over no graphic.
            if (drawList_.lastChange(true) <= f.at) return f.alive.get() != nullptr;
            // Something in the UI changed since (a joystick handle following its finger, say).
            if (f.alive.get() && drawList_.stillCatches(f.hit, position)) {
                // The new time lets the next query take the short path above until something
                // changes again.
                f.at = SceneChanges::now();
                return true;
            }
            f.hit = drawList_.hitAt(position);
            f.alive = f.hit.graphic;
            f.at = SceneChanges::now();
            return f.hit.graphic != nullptr;
        }
    }
    // Reached for the mouse, and for a finger with no hit stored at this position. This searches
    // the whole list and stores nothing.
    return drawList_.raycast(position) != nullptr;
}

GameObject* EventSystem::raycast(glm::vec2 screenPoint) const {
    Graphic* g = drawList_.raycast(screenPoint);
    return g ? &g->gameObject() : nullptr;
}

const PointerEventData* EventSystem::pointer(int fingerId) const {
    for (const Pointer& p : pointers_)
        if (p.inUse && p.data.pointerId == fingerId) return &p.data;
    return nullptr;
}

void EventSystem::onPhase(FramePhase phase, Engine& engine) {
    if (phase != FramePhase::Input) return;
    // With one in the persistent scene and one in the active scene, only the one find() returns
    // runs, so no touch is handled twice.
    if (find(engine) != this) return;
    Input* input = Input::find(engine);
    if (!input) {
        if (!warnedNoInput_) Log::warning("EventSystem: no Input service in the engine; UI events are off");
        warnedNoInput_ = true;
        return;
    }
    process(*input);
}

void EventSystem::process(Input& input) {
    drawList_.rebuild(*engine_);
    // processTouch() sets the mark again for fingers still reported; the last loop releases those
    // left unmarked.
    for (Pointer& p : pointers_)
        p.seen = false;
    fingerHits_.clear();
    for (const Touch& t : input.touches())
        processTouch(t);
    // A finger that vanished without ending (its source was removed) is cancelled.
    for (Pointer& p : pointers_)
        if (p.inUse && !p.seen) release(p, nullptr, true);
}

void EventSystem::processTouch(const Touch& touch) {
    const UiDrawList::Hit found = drawList_.hitAt(touch.position);
    Graphic* graphic = found.graphic;
    // Stored before any handler of this touch runs, so a handler that calls isPointerOverUI() for
    // this finger finds the hit.
    fingerHits_.push_back(
        {touch.fingerId, touch.position, found, Ref<Graphic>(graphic), SceneChanges::now()});
    GameObject* hit = graphic ? &graphic->gameObject() : nullptr;
    Pointer* p = findPointer(touch.fingerId);
    if (touch.phase == TouchPhase::Began) {
        // A second Began for a finger still held closes the old press as cancelled: its handlers
        // get their up and exit, but no click.
        if (p) release(*p, hit, true);
        p = &acquirePointer(touch.fingerId);
        press(*p, touch, hit);
    } else if (!p) {
        return; // pressed before this event system was running
    } else {
        p->data.position = touch.position;
        p->data.delta = touch.deltaPosition;
        p->data.pointerCurrentRaycast = hit;
        move(*p, hit);
    }
    p->seen = true;
    // An ending touch has already gone through move() above, so its last stretch of movement is
    // delivered, or even starts a drag, before the release.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
        release(*p, hit, touch.phase == TouchPhase::Canceled);
}

void EventSystem::press(Pointer& p, const Touch& touch, GameObject* hit) {
    PointerEventData& d = p.data;
    d = PointerEventData{};
    d.pointerId = touch.fingerId;
    d.position = d.pressPosition = touch.position;
    d.clickCount = touch.tapCount;
    d.pointerCurrentRaycast = hit;
    updateEnter(p, hit);

    GameObject* down = findHandler<IPointerDownHandler>(hit);
    deliver<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.onPointerDown(d); });
    // Searched after the down handlers ran, so it sees any handler they enabled or disabled.
    GameObject* click = findHandler<IPointerClickHandler>(hit);
    // An object that only handles clicks still counts as pressed when no down handler is found. A
    // drag starting on another object, such as a scrolling parent, can then take the press from
    // it.
    d.pointerPress = down ? down : click;
    p.clickTarget = click;
    d.pointerDrag = findHandler<IDragHandler>(hit);
}

void EventSystem::move(Pointer& p, GameObject* hit) {
    PointerEventData& d = p.data;
    updateEnter(p, hit);
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        float moved = glm::length(d.position - d.pressPosition);
        // Measures the straight distance from the press point, not the path travelled: at a
        // threshold of 5, a finger 4.9 pixels away does not drag and one at 5 does. Without the
        // threshold any distance above 0 starts it.
        if (d.useDragThreshold ? moved < dragThreshold_ : moved == 0.f) return;
        d.dragging = true;
        if (GameObject* pressed = d.pointerPress.get(); pressed != drag) {
            // The drag takes the press over: the pressed widget lets go and nothing clicks.
            deliver<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.onPointerUp(d); });
            // Cleared after the up call, so release() has no pressed object left and sends no
            // second up.
            d.pointerPress = nullptr;
            d.eligibleForClick = false;
            p.clickTarget = nullptr;
        }
        deliver<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.onBeginDrag(d); });
    }
    // The frame that starts a drag also sends its first onDrag, with that frame's delta only. At 2
    // pixels a frame and a threshold of 5, the drag starts in the third frame with a delta of 2,
    // while position minus pressPosition is already 6. A resting finger sends nothing.
    if (d.delta != glm::vec2(0.f)) deliver<IDragHandler>(drag, [&](IDragHandler& h) { h.onDrag(d); });
}

void EventSystem::release(Pointer& p, GameObject* hit, bool canceled) {
    PointerEventData& d = p.data;
    deliver<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.onPointerUp(d); });
    GameObject* clickNow = findHandler<IPointerClickHandler>(hit);
    // Compares the click handlers, not the objects hit: a press on a button's label and a release
    // on its icon both lead up to the button and click it.
    if (!canceled && d.eligibleForClick && clickNow && p.clickTarget.get() == clickNow)
        deliver<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.onPointerClick(d); });
    if (d.dragging)
        deliver<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.onEndDrag(d); });
    // No target means that whatever was entered gets its exit, on a cancelled release too. The
    // fields below are cleared only afterwards, so every handler of the release still sees the
    // press state.
    updateEnter(p, nullptr);
    d.dragging = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.pointerCurrentRaycast = nullptr;
    p.clickTarget = nullptr;
    p.inUse = false;
}

GameObject* EventSystem::enterHandlerOf(Pointer& p, GameObject* hit) {
    if (!hit) return nullptr;
    // What findHandler looks at (parents, their activity, their components and which are enabled)
    // changes only with the structure of the hierarchy.
    const std::uint64_t changed =
        std::max(SceneChanges::everywhere(), hit->transform().hierarchyStamps().structure);
    // A null handler is a valid stored answer too, so resting on an object without an enter
    // handler does not repeat the search each frame.
    if (p.enterHit.get() == hit && changed <= p.enterFoundAt) return p.enterHandler.get();
    GameObject* handler = findHandler<IPointerEnterHandler>(hit);
    p.enterHit = hit;
    p.enterHandler = handler;
    p.enterFoundAt = SceneChanges::now();
    return handler;
}

void EventSystem::updateEnter(Pointer& p, GameObject* hit) {
    GameObject* target = enterHandlerOf(p, hit);
    GameObject* old = p.data.pointerEnter.get();
    // Moving between two children of the same enter handler changes nothing, so no exit and enter
    // pair is sent.
    if (target == old) return;
    deliver<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.onPointerExit(p.data); });
    // Set between the two calls: exit handlers still see the old object in pointerEnter, enter
    // handlers see the new one.
    p.data.pointerEnter = target;
    deliver<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.onPointerEnter(p.data); });
}

EventSystem::Pointer* EventSystem::findPointer(int fingerId) {
    for (Pointer& p : pointers_)
        if (p.inUse && p.data.pointerId == fingerId) return &p;
    return nullptr;
}

EventSystem::Pointer& EventSystem::acquirePointer(int fingerId) {
    Pointer* slot = nullptr;
    for (Pointer& p : pointers_)
        if (!p.inUse) {
            slot = &p;
            break;
        }
    // Growing the vector may move every Pointer, so pointers and references taken earlier must not
    // be used after this call; processTouch() replaces its own with the result. Slots are reused
    // and not removed, so the vector grows only to the most fingers held at once.
    if (!slot) slot = &pointers_.emplace_back();
    slot->inUse = true;
    slot->seen = true;
    slot->data.pointerId = fingerId;
    return *slot;
}

} // namespace strike
