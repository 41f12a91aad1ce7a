#include "scenes/hud/HudLayoutEditor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/HudHandedness.h"
#include "scenes/hud/HudMirror.h"
#include "scenes/hud/HudPlacement.h"
#include "scenes/hud/HudWidgets.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace strike {

namespace {

// The frame around the selected control, each side, and the toolbar's look while a control is
// dragged under it.
constexpr float kFrameMargin = 7.f;
constexpr float kToolbarDraggingAlpha = 0.25f;
constexpr float kMissionBoardAlpha = 0.9f;
// How far apart the places tried for the toolbar are.
constexpr float kToolbarStep = 20.f;

// The reason a change was refused, in the words the player sees on the buttons.
std::string shown(std::string reason) {
    for (auto [name, words] : {std::pair{"flashBang", "flash-bang"}, {"gunSwitch", "gun switch"}})
        for (std::size_t at = reason.find(name); at != std::string::npos; at = reason.find(name, at))
            reason.replace(at, std::string_view(name).size(), words);
    return reason;
}

// A control anchored to the corner or edge of the screen third its centre is in, at the same spot,
// so that on a wider or narrower screen it keeps its distance from that edge.
HudControlPlace anchoredToNearestEdge(HudControlPlace p, glm::vec2 canvas) {
    const glm::vec2 centre = p.centreOn(canvas);
    for (int axis = 0; axis < 2; ++axis) {
        const float at = centre[axis] / canvas[axis];
        p.anchor[axis] = at < 1.f / 3.f ? 0.f : at > 2.f / 3.f ? 1.f : 0.5f;
    }
    p.offset = centre - p.anchor * canvas;
    return p;
}

void setRect(RectTransform& rect, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    rect.setAnchors(anchor, anchor);
    rect.setPivot({0.5f, 0.5f});
    rect.setAnchoredPosition(offset);
    rect.setSizeDelta(size);
}

} // namespace

const std::map<std::string, HudControlPlace>& HudLayoutEditor::places() const {
    static const std::map<std::string, HudControlPlace> kNone;
    return edit_ ? edit_->places() : kNone;
}

bool HudLayoutEditor::isOpen() const { return edit_.has_value() && gameObject().activeSelf(); }

void HudLayoutEditor::open() {
    GameObject* layer = picture.get();
    if (!layer || builtPlaces.empty()) {
        Log::warning("HudLayoutEditor::open: the editor has no picture of the controls; not opened");
        return;
    }
    PreferenceStore& prefs = PreferenceStore::current();
    // The default places for the player's hand, made the way the HUD makes them: the picture as
    // built, mirrored for the left hand (mirroring twice gives the built picture back).
    if (pictureMirrored_) hud::mirrorHudLayer(*layer);
    hud::placeControls(*layer, HudLayout{builtPlaces});
    pictureMirrored_ = HudHandedness::leftHanded(prefs);
    if (pictureMirrored_) hud::mirrorHudLayer(*layer);
    fixed_ = hud::fixedPlaces(*layer);
    edit_.emplace(hud::controlPlaces(*layer), HudLayout::read(prefs), fixed_, canvasSize());
    fingers_ = {};
    pinch_.clear();
    pinched_.clear();
    selected_.clear();
    refusal_.clear();
    gameObject().setActive(true);
    // Over a mission the paused level shows through a little; over the menu nothing does, so
    // the menu's own widgets do not read as part of the HUD.
    if (Image* backdrop = board.get()) {
        glm::vec4 colour = backdrop->color();
        colour.a = liveHud.get() ? kMissionBoardAlpha : 1.f;
        backdrop->setColor(colour);
    }
    if (CanvasGroup* bar = toolbar.get()) {
        bar->setAlpha(1.f);
        bar->setBlocksRaycasts(true);
    }
    show();
}

void HudLayoutEditor::save() {
    if (!edit_) return;
    edit_->save(PreferenceStore::current());
    // The whole arrangement, also when it is the default (the key is then gone, and the live HUD
    // still has to leave the old arrangement).
    if (GameObject* hudLayer = liveHud.get()) hud::placeControls(*hudLayer, HudLayout{edit_->places()});
    close();
}

void HudLayoutEditor::cancel() {
    if (!edit_) return;
    edit_->cancel();
    close();
}

void HudLayoutEditor::reset() {
    if (!edit_) return;
    edit_->reset();
    refusal_.clear();
    show();
}

void HudLayoutEditor::close() {
    edit_.reset();
    fingers_ = {};
    pinch_.clear();
    gameObject().setActive(false);
    if (onClosed) onClosed();
}

// Puts the picture, the selection and the message where the edit stands.
void HudLayoutEditor::show() {
    if (!edit_) return;
    if (GameObject* layer = picture.get()) hud::placeControls(*layer, HudLayout{edit_->places()});
    if (!fingers_[0].down && !fingers_[1].down) placeToolbar();
    if (Text* text = message.get()) {
        const std::string& why = refusal_;
        text->setText(why.empty() ? std::string(kHelp) : shown(why));
        text->setColor(why.empty() ? hud::colour::kText : hud::colour::kWarning);
    }
    const auto it = edit_->places().find(selected_);
    const bool any = it != edit_->places().end();
    RectTransform* frame = selectionFrame.get();
    RectTransform* handle = resizeHandle.get();
    if (frame) frame->gameObject().setActive(any);
    if (handle) handle->gameObject().setActive(any);
    if (!any) return;
    const HudControlPlace& p = it->second;
    if (frame) setRect(*frame, p.anchor, p.offset, p.size + glm::vec2(2.f * kFrameMargin));
    if (!handle) return;
    // The top-right corner, or the first other corner that is on the screen.
    const glm::vec2 canvas = canvasSize();
    const glm::vec2 centre = p.anchor * canvas + p.offset;
    const glm::vec2 half = handle->sizeDelta() * 0.5f;
    for (glm::vec2 corner :
         {glm::vec2(1.f, 1.f), glm::vec2(-1.f, 1.f), glm::vec2(1.f, -1.f), glm::vec2(-1.f, -1.f)}) {
        const glm::vec2 at = centre + corner * p.size * 0.5f;
        handleCorner_ = corner;
        if (at.x - half.x >= 0.f && at.y - half.y >= 0.f && at.x + half.x <= canvas.x &&
            at.y + half.y <= canvas.y)
            break;
    }
    setRect(*handle, p.anchor, p.offset + handleCorner_ * p.size * 0.5f, handle->sizeDelta());
}

void HudLayoutEditor::select(const std::string& control) {
    if (control == selected_) return;
    selected_ = control;
    show();
    // A short pop tells which control was picked.
    if (RectTransform* frame = selectionFrame.get(); frame && !control.empty()) {
        frame->transform().setLocalScale(glm::vec3(1.12f, 1.12f, 1.f));
        Tween::scale(frame->transform(), glm::vec3(1.f), 0.18f, Ease::OutBack).setIgnoreTimeScale();
    }
}

// The control whose picture `hit` is part of, or empty.
std::string HudLayoutEditor::controlAt(GameObject* hit) const {
    GameObject* layer = picture.get();
    if (!layer) return {};
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (t->parent() != &layer->transform()) continue;
        for (const HudLayout::Control& c : HudLayout::controls())
            for (std::string_view object : c.objects)
                if (t->gameObject().name() == object) return std::string(c.name);
        return {};
    }
    return {};
}

std::string HudLayoutEditor::controlUnder(glm::vec2 screenPoint) const {
    GameObject* layer = picture.get();
    if (!layer) return {};
    for (const HudLayout::Control& c : HudLayout::controls())
        if (Transform* t = layer->transform().find(std::string(c.objects.front())))
            if (RectTransform* rect = t->gameObject().getComponent<RectTransform>();
                rect && t->gameObject().activeInHierarchy() && rect->containsScreenPoint(screenPoint))
                return std::string(c.name);
    return {};
}

HudLayoutEditor::Finger* HudLayoutEditor::finger(int id) {
    for (Finger& f : fingers_)
        if (f.down && f.id == id) return &f;
    return nullptr;
}

void HudLayoutEditor::onPointerDown(PointerEventData& data) {
    if (!edit_) return;
    data.useDragThreshold = false; // a control follows the finger from its first pixel
    refusal_.clear();
    Finger* free = nullptr;
    for (Finger& f : fingers_)
        if (!f.down) free = free ? free : &f;
    if (!free || !pinch_.press(data.pointerId, data.position)) return;

    GameObject* hit = data.pointerCurrentRaycast.get();
    RectTransform* handle = resizeHandle.get();
    Finger f;
    f.down = true;
    f.id = data.pointerId;
    f.onHandle = handle && hit && !selected_.empty() &&
                 (hit == &handle->gameObject() || hit->transform().parent() == &handle->transform());
    f.control = f.onHandle ? selected_ : controlAt(hit);
    f.corner = handleCorner_;
    f.at = data.position;
    *free = f;
    rebase(*free);

    if (pinch_.fingers() == 2) {
        // The pinch resizes the first finger's control, else this one's, else the one between them.
        const Finger& other = fingers_[0].id == f.id ? fingers_[1] : fingers_[0];
        pinched_ = !other.control.empty() ? other.control : f.control;
        if (pinched_.empty()) pinched_ = controlUnder(pinch_.midpoint());
        if (!pinched_.empty()) {
            pinchFrom_ = edit_->places().at(pinched_);
            select(pinched_);
        }
    } else if (!f.onHandle) {
        select(f.control);
    }
    if (!f.control.empty() || !pinched_.empty()) fadeToolbar(true);
}

void HudLayoutEditor::onDrag(PointerEventData& data) {
    Finger* f = finger(data.pointerId);
    if (!f || !edit_) return;
    f->at = data.position;
    pinch_.move(data.pointerId, data.position);
    if (pinch_.fingers() == 2) {
        if (pinch_.pinching()) pinchTo();
        return;
    }
    dragTo(*f, data.position);
}

void HudLayoutEditor::onPointerUp(PointerEventData& data) {
    Finger* f = finger(data.pointerId);
    if (!f || !edit_) return;
    const bool pinching = pinch_.fingers() == 2;
    pinch_.release(data.pointerId);
    f->down = false;
    if (pinching) {
        // The finger left down goes on dragging from where it is now.
        pinched_.clear();
        for (Finger& other : fingers_)
            if (other.down) rebase(other);
    } else if (f->moved && !f->onHandle) {
        anchorToNearestEdge(f->control);
    }
    if (!fingers_[0].down && !fingers_[1].down) fadeToolbar(false);
    show();
}

// A drag measures from where the finger is now and where its control stands now.
void HudLayoutEditor::rebase(Finger& f) {
    const auto it = edit_->places().find(f.control);
    if (it != edit_->places().end()) f.from = it->second;
    f.start = f.at;
}

void HudLayoutEditor::dragTo(Finger& f, glm::vec2 position) {
    const auto it = edit_->places().find(f.control);
    if (it == edit_->places().end()) return;
    const glm::vec2 moved = (position - f.start) * unitsPerPixel();
    const HudControlPlace now = it->second;
    // The control goes where the finger says or, refused, stays where it was.
    if (f.onHandle) {
        // The corner follows the finger and the centre stays, so the size grows twice the move.
        const glm::vec2 size = f.from.size + 2.f * moved * f.corner;
        if (size == now.size) return;
        f.moved = edit_->resize(f.control, size - now.size) || f.moved;
    } else {
        // Anchored as it would be if dropped here, so that what is checked on the other screen
        // shapes is the place the control will keep.
        HudControlPlace q = f.from;
        q.offset += moved;
        q = anchoredToNearestEdge(q, canvasSize());
        if (q == now) return;
        f.moved = edit_->place(f.control, q) || f.moved;
    }
    refusal_ = edit_->refusal();
    show();
}

void HudLayoutEditor::pinchTo() {
    const auto it = edit_->places().find(pinched_);
    if (it == edit_->places().end() || it->second.size.x <= 0.f) return;
    const float factor = pinchFrom_.size.x * pinch_.scale() / it->second.size.x;
    if (std::abs(factor - 1.f) < 1e-4f) return;
    edit_->pinch(pinched_, factor);
    refusal_ = edit_->refusal();
    show();
}

// A dropped control is anchored to the corner or edge of the screen third it is in.
void HudLayoutEditor::anchorToNearestEdge(const std::string& control) {
    const auto it = edit_->places().find(control);
    if (it == edit_->places().end()) return;
    const HudControlPlace q = anchoredToNearestEdge(it->second, canvasSize());
    if (q.anchor == it->second.anchor) return;
    // Only when the layout takes it (a drag already anchors as it goes); this is no change of
    // the player's, so it never shows a refusal.
    edit_->place(control, q);
}

// The toolbar stands in the middle of the screen unless controls lie under it: then it moves to
// where it covers none of the selected control, the least of the others, then the least of the
// fixed widgets, nearest the middle, so a control dropped there shows and can be taken again. Its
// panel lets touches through to what is still under it; only its buttons catch them.
void HudLayoutEditor::placeToolbar() {
    CanvasGroup* bar = toolbar.get();
    RectTransform* rect = bar ? bar->getComponent<RectTransform>() : nullptr;
    if (!rect || !edit_) return;
    const glm::vec2 canvas = canvasSize();
    const glm::vec2 half = rect->sizeDelta() * 0.5f;
    const glm::vec2 reach = glm::max(glm::vec2(0.f), canvas * 0.5f - half);
    const auto coveredArea = [&](glm::vec2 at, const HudControlPlace& p) {
        const glm::vec2 c = p.centreOn(canvas);
        const glm::vec2 lo = glm::max(canvas * 0.5f + at - half, c - p.size * 0.5f);
        const glm::vec2 hi = glm::min(canvas * 0.5f + at + half, c + p.size * 0.5f);
        return hi.x > lo.x && hi.y > lo.y ? (hi.x - lo.x) * (hi.y - lo.y) : 0.f;
    };
    struct Score {
        float selected = 0.f, controls = 0.f, fixed = 0.f, distance = 0.f;
        bool operator<(const Score& o) const {
            if (selected != o.selected) return selected < o.selected;
            if (controls != o.controls) return controls < o.controls;
            if (fixed != o.fixed) return fixed < o.fixed;
            return distance < o.distance;
        }
    };
    const auto scoreAt = [&](glm::vec2 at) {
        Score score;
        for (const auto& [name, p] : edit_->places())
            (name == selected_ ? score.selected : score.controls) += coveredArea(at, p);
        for (const auto& [words, p] : fixed_)
            score.fixed += coveredArea(at, p);
        score.distance = at.x * at.x + at.y * at.y;
        return score;
    };
    glm::vec2 best(0.f);
    Score bestScore = scoreAt(best);
    if (bestScore.selected + bestScore.controls > 0.f)
        for (float x = -reach.x; x <= reach.x; x += kToolbarStep)
            for (float y = -reach.y; y <= reach.y; y += kToolbarStep)
                if (const Score score = scoreAt({x, y}); score < bestScore) {
                    best = {x, y};
                    bestScore = score;
                }
    rect->setAnchoredPosition(best);
}

void HudLayoutEditor::fadeToolbar(bool dragging) {
    CanvasGroup* bar = toolbar.get();
    if (!bar) return;
    bar->setBlocksRaycasts(!dragging);
    Ref<CanvasGroup> group(*bar);
    Tween::value(*this, bar->alpha(), dragging ? kToolbarDraggingAlpha : 1.f, 0.15f, Ease::OutQuad,
                 [group](float alpha) {
                     if (CanvasGroup* g = group.get()) g->setAlpha(alpha);
                 })
        .setIgnoreTimeScale();
}

glm::vec2 HudLayoutEditor::canvasSize() const {
    if (RectTransform* rect = gameObject().getComponent<RectTransform>()) return rect->rect().size;
    return HudLayout::kReference;
}

float HudLayoutEditor::unitsPerPixel() const {
    RectTransform* rect = gameObject().getComponent<RectTransform>();
    const float scale = rect ? rect->screenScale().x : 1.f;
    return scale > 0.f ? 1.f / scale : 1.f;
}

} // namespace strike
