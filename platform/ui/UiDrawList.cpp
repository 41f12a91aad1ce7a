/*
 * Flattens the active object trees of an engine's root canvases into arrays in draw order, and
 * answers which graphic lies under a point by searching them from the end. Change stamps decide
 * how much work a call does: a structural change needs a full rebuild, a layout change only
 * refreshes the stored clips and rectangles, and otherwise the lists are reused. Hit tests make
 * the same comparison, so they can run between rebuilds.
 */
#include "platform/ui/UiDrawList.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneChanges.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <glm/common.hpp>
#include <limits>

namespace strike {

namespace {
// Larger than any build time, so a comparison with builtAt_ or layoutAt_ comes out as changed.
constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();
}

// A canvas disabled or freed since the build stamps everywhere; until then each one listed is
// alive and can be asked for its hierarchy.
std::uint64_t UiDrawList::newestStructure() const {
    std::uint64_t newest = SceneChanges::everywhere();
    if (newest > builtAt_) return kUnknown;
    for (const Canvas* c : canvases_)
        newest = std::max(newest, c->transform().hierarchyStamps().structure);
    return newest;
}

std::uint64_t UiDrawList::newestLayout() const {
    std::uint64_t newest = SceneChanges::everywhere();
    if (newest > builtAt_) return kUnknown;
    for (const Canvas* c : canvases_)
        newest = std::max(newest, c->transform().hierarchyStamps().layout);
    return newest;
}

// The newest stamp over all listed canvases. Group changes count only on request; otherwise 0
// stands in for them, which can never win the maximum.
std::uint64_t UiDrawList::lastChange(bool groups) const {
    if (SceneChanges::everywhere() > builtAt_) return kUnknown;
    std::uint64_t newest = SceneChanges::everywhere();
    for (const Canvas* c : canvases_) {
        const HierarchyStamps& s = c->transform().hierarchyStamps();
        newest = std::max({newest, s.structure, s.layout, groups ? s.groups : std::uint64_t{0}});
    }
    return newest;
}

void UiDrawList::rebuild(Engine& engine) {
    // Structure is tested first because a layout refresh walks the recorded nodes and is only
    // meaningful while they match the scene. A different engine always forces a rebuild.
    if (builtFor_ == &engine && newestStructure() <= builtAt_) {
        if (newestLayout() > layoutAt_) refreshLayout();
        return;
    }
    builtFor_ = &engine;
    // Both times start equal, since collecting also computes the clips and rectangles.
    builtAt_ = layoutAt_ = SceneChanges::now();
    // Makes hits from earlier builds recognisable: stillCatches refuses them, as their entry
    // numbers may now mean other graphics.
    ++builds_;
    canvases_.clear();
    // Only roots are listed. The walk goes down through all active children, so a nested canvas
    // listed here would have its graphics collected twice.
    for (Canvas* c : Canvas::enabledCanvases())
        if (&c->engine() == &engine && c->isActiveAndEnabled() && c->isRootCanvas()) canvases_.push_back(c);
    // Stable insertion sort by sorting order: a handful of canvases, and unlike std::stable_sort
    // it needs no temporary buffer, so a frame's rebuild allocates nothing.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j]->sortingOrder() < canvases_[j - 1]->sortingOrder(); --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    graphics_.clear();
    nodes_.clear();
    masks_.clear();
    clips_.clear();
    reach_.clear();
    targets_.clear();
    for (Canvas* c : canvases_)
        collect(c->transform(), -1, true);
}

// The overlap of the clip and the object's screen rectangle. Without overlap the bounds cross, for
// example lo 150 and hi 100, and then no point passes the test in catches.
UiDrawList::Reach UiDrawList::reachOf(const Rect& clip, const RectTransform* rect) {
    Reach reach{clip.min, clip.max()};
    if (rect) {
        const Rect r = rect->screenRect();
        reach.lo = glm::max(reach.lo, r.min);
        reach.hi = glm::min(reach.hi, r.max());
    }
    return reach;
}

Rect UiDrawList::maskClip(int mask) const {
    return mask >= 0 ? masks_[static_cast<std::size_t>(mask)].clip : Rect::unbounded();
}

// Walks depth first, parent before children, so nodes and graphics end up in draw order. mask is
// the index of the nearest mask above, or -1 for none. An inactive object is left out with its
// whole branch.
void UiDrawList::collect(Transform& t, int mask, bool canvasTop) {
    const GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    const std::size_t index = nodes_.size();
    Node& node = nodes_.emplace_back();
    node.transform = &t;
    node.canvasTop = canvasTop;
    RectTransform* rt = object.getComponent<RectTransform>();
    node.rect = rt;
    if (const RectMask* m = object.getComponent<RectMask>(); m && m->isActiveAndEnabled() && rt) {
        // The clip is already cut by the masks above, so a graphic needs to look up just one. The
        // index of the mask above is kept so that retake can repeat the cut.
        masks_.push_back({mask, maskClip(mask).intersect(rt->screenRect())});
        // From here the new mask applies to this object's own graphics as well as to its children.
        mask = node.ownMask = static_cast<int>(masks_.size()) - 1;
    }
    node.clipMask = mask;
    node.firstEntry = static_cast<int>(graphics_.size());
    const Rect clip = maskClip(mask);
    for (const auto& c : object.components())
        if (auto* g = componentCast<Graphic>(c.get()); g && g->isActiveAndEnabled()) {
            // Stored before the graphic is added, so the current size is the index it is about to
            // get.
            if (g->raycastTarget()) targets_.push_back(static_cast<int>(graphics_.size()));
            graphics_.emplace_back(g);
            clips_.push_back(clip);
            reach_.push_back(reachOf(clip, rt));
        }
    node.endEntry = static_cast<int>(graphics_.size());
    for (Transform* child : t.children())
        collect(*child, mask, false);
    // One past the last descendant, which lets refreshLayout jump over a whole branch.
    nodes_[index].subtreeEnd = static_cast<int>(nodes_.size()); // `node` may have moved
}

void UiDrawList::refreshLayout() const {
    // Kept before layoutAt_ is overwritten; against the new time, the changes that led here would
    // no longer look newer.
    const std::uint64_t since = layoutAt_;
    layoutAt_ = SceneChanges::now();
    ++layoutRefreshes_;
    // A changed object takes its branch again (everything below is resolved through it); one
    // with a change below it keeps its own rectangles and has the objects below looked at one by
    // one; a branch with no change is passed over whole.
    for (std::size_t i = 0; i < nodes_.size();) {
        const Node& n = nodes_[i];
        const Transform* t = n.transform.get();
        const std::size_t end = static_cast<std::size_t>(n.subtreeEnd);
        // The object is gone, so its whole branch is skipped.
        if (!t) {
            i = end;
            continue;
        }
        const std::uint64_t own = n.canvasTop ? t->newestLayoutChange() : t->ownLayoutChange();
        if (own > since) {
            // Goes in collection order, so a mask above is brought up to date before the masks
            // below it cut their clips from it.
            for (; i < end; ++i)
                retake(i);
        } else if (t->newestLayoutChangeBelow() > since) {
            ++i;
        } else {
            i = end;
        }
    }
}

// Recomputes one node in place: first its own mask, then the clip and reach of its graphics, which
// may depend on that mask. Entry numbers stay as they are, so earlier hits remain usable.
void UiDrawList::retake(std::size_t index) const {
    const Node& n = nodes_[index];
    const RectTransform* rect = n.rect.get();
    if (n.ownMask >= 0) {
        Mask& m = masks_[static_cast<std::size_t>(n.ownMask)];
        // If the rectangle is gone, the mask adds no cut of its own and passes on the clip from
        // above.
        m.clip = rect ? maskClip(m.above).intersect(rect->screenRect()) : maskClip(m.above);
    }
    const Rect clip = maskClip(n.clipMask);
    for (int e = n.firstEntry; e < n.endEntry; ++e) {
        clips_[static_cast<std::size_t>(e)] = clip;
        reach_[static_cast<std::size_t>(e)] = reachOf(clip, rect);
    }
}

// Returns whether the lists still match the objects. Layout is refreshed only in that case; when
// it returns false, callers must not rely on the stored reach.
bool UiDrawList::readyToTest() const {
    const bool asBuilt = newestStructure() <= builtAt_;
    if (asBuilt && newestLayout() > layoutAt_) refreshLayout();
    return asBuilt;
}

bool UiDrawList::catches(std::size_t i, glm::vec2 screenPoint, bool asBuilt) const {
    // A cheap rejection before the graphic is asked. Points exactly on the edge pass and are left
    // to the full test below.
    if (asBuilt && (screenPoint.x < reach_[i].lo.x || screenPoint.y < reach_[i].lo.y ||
                    screenPoint.x > reach_[i].hi.x || screenPoint.y > reach_[i].hi.y))
        return false;
    Graphic* g = graphics_[i].get();
    // Activity is asked live, because the object may have been switched off since the lists were
    // built.
    return g && clips_[i].contains(screenPoint) && g->gameObject().activeInHierarchy() &&
           g->raycast(screenPoint);
}

UiDrawList::Hit UiDrawList::hitAt(glm::vec2 screenPoint) const {
    // With the objects as built only the raycast targets can catch it, and their rectangles can
    // be brought up to date and trusted; else every graphic listed is asked.
    if (readyToTest()) {
        // Targets are stored in draw order, so going backwards finds the topmost one first.
        for (std::size_t t = targets_.size(); t-- > 0;) {
            const std::size_t i = static_cast<std::size_t>(targets_[t]);
            if (catches(i, screenPoint, true)) return {graphics_[i].get(), static_cast<int>(i), builds_};
        }
        return {nullptr, -1, builds_};
    }
    for (std::size_t i = graphics_.size(); i-- > 0;)
        if (catches(i, screenPoint, false)) return {graphics_[i].get(), static_cast<int>(i), builds_};
    return {nullptr, -1, builds_};
}

// Tests again only the graphic of an earlier hit. It does not tell whether another graphic now
// lies on top; that takes a new hitAt.
bool UiDrawList::stillCatches(const Hit& hit, glm::vec2 screenPoint) const {
    if (!hit.graphic || hit.build != builds_ || hit.entry < 0 ||
        static_cast<std::size_t>(hit.entry) >= graphics_.size())
        return false;
    const std::size_t i = static_cast<std::size_t>(hit.entry);
    // The stored reference is compared with the pointer in the hit, so an entry whose graphic is
    // gone no longer matches.
    if (graphics_[i].get() != hit.graphic || !readyToTest()) return false;
    return catches(i, screenPoint, true);
}

} // namespace strike
