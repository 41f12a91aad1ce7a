/*
 * Keeps a scene's objects in one flat list, while parent and child links live in their transforms,
 * so operations on a subtree first walk the transforms and then edit the list. Cloning builds the
 * whole copy inactive, points copied Refs at the copies, and only then wakes it. In a live scene,
 * destroy only queues its target and processDestroys does the freeing, whereas a scene that is not
 * live frees at once. Moving a hierarchy between scenes takes two steps: release empties it out of
 * one list and adopt appends it to another.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneChanges.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace strike {

std::uint64_t Scene::adoptions_ = 0;
// Incremented before use, so the first place handed out is 1 and 0 is never given.
std::uint64_t Scene::lastOrder_ = 0;

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

// Objects go first, so destroy hooks run while the scene's templates and services still exist.
Scene::~Scene() {
    destroyAll();
    templates_.reset();
    services_.clear();
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.order_ = nextOrder();
    objects_.push_back(std::move(object));
    if (parent)
        ref.transform().setParent(parent, false);
    else
        ref.refreshHierarchyState();
    return ref;
}

// Made on first use. Nothing here calls makeLive on it, so its objects can be built without
// waking.
Scene& Scene::templates() {
    if (!templates_) templates_ = std::make_unique<Scene>(*engine_, name_ + " templates", -1);
    return *templates_;
}

namespace {

// Copies the object tree of `src` into `scene` without running any lifecycle hook.
GameObject& copyTree(Scene& scene, const GameObject& src, Transform* parent,
                     std::vector<std::pair<const GameObject*, GameObject*>>& pairs,
                     std::unordered_map<const Object*, Object*>& map) {
    // Created without a parent even for a child, because attaching has to wait until the copy has
    // been made inactive.
    GameObject& dst = scene.createObject(src.name(), nullptr);
    dst.setTag(src.tag());
    dst.setLayer(src.layer());
    Transform& dt = dst.transform();
    const Transform& st = src.transform();
    dt.setLocalPosition(st.localPosition());
    dt.setLocalRotation(st.localRotation());
    dt.setLocalScale(st.localScale());
    // Parents are recorded before their children; the caller relies on this when it walks the
    // pairs backwards to go bottom-up.
    pairs.emplace_back(&src, &dst);
    map[&src] = &dst;
    // Transforms are mapped here because the caller's component loop skips them, and a Ref to an
    // original transform must still find its copy.
    map[&st] = &dt;
    // Kept inactive until the components exist; the caller restores the flags.
    dst.setActive(false);
    if (parent) dt.setParent(parent, false);
    for (Transform* child : st.children())
        copyTree(scene, child->gameObject(), &dt, pairs, map);
    return dst;
}

} // namespace

GameObject& Scene::instantiate(const GameObject& original, Transform* parent) {
    return instantiateImpl(original, parent, nullptr, nullptr);
}

// `position` and `rotation` come as a pair: both null, or both set, since rotation is dereferenced
// whenever position is given.
GameObject& Scene::instantiateImpl(const GameObject& original, Transform* parent, const glm::vec3* position,
                                   const glm::quat* rotation) {
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    std::unordered_map<const Object*, Object*> map;
    // Copied without `parent`, which is attached later. If `parent` lies inside `original`,
    // attaching now would add the copy to the very child lists being walked.
    GameObject& root = copyTree(*this, original, nullptr, pairs, map);
    {
        // The capture lasts only for this block. Hooks run by the wake-up below may copy Refs too,
        // and those must not be recorded.
        CloneRefCapture capture;
        for (auto& [src, dst] : pairs) {
            // Starts at 1 because createObject already gave the copy its Transform, and copyTree
            // filled in the pose.
            for (std::size_t i = 1; i < src->components_.size(); ++i) {
                const Component& c = *src->components_[i];
                if (c.destroyed_) continue;
                if (!c.cloner_) {
                    Log::error("Scene::instantiate: a component of '", src->name(),
                               "' cannot be copied; skipped");
                    continue;
                }
                std::unique_ptr<Component> copy = c.cloner_(c);
                copy->gameObject_ = dst;
                copy->transform_ = &dst->transform();
                copy->engine_ = engine_;
                copy->order_ = nextOrder();
                map[&c] = copy.get();
                dst->components_.push_back(std::move(copy));
                // The component was pushed straight into the list, so caches of this hierarchy
                // have to be told here.
                SceneChanges::structureChanged(dst->transform());
                SceneChanges::layoutChanged(dst->transform());
            }
        }
        // Runs after the last component is copied, since a Ref may point at something cloned
        // later. If a root component refers to a child and to an outside object, the first Ref
        // moves to the child's copy and the second, not in the map, keeps its target.
        capture.remap([&](Object* target) -> Object* {
            auto it = map.find(target);
            return it == map.end() ? nullptr : it->second;
        });
    }
    if (parent) root.transform().setParent(parent, false);
    if (position) root.transform().setPositionAndRotation(*position, *rotation);
    // Restore the active flags bottom-up, then wake the tree from its root.
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
        it->second->activeSelf_ = it->first->activeSelf();
    // Makes the refresh start from inactive, whatever state attaching left behind.
    root.activeInHierarchy_ = false;
    root.refreshHierarchyState();
    return root;
}

GameObject& Scene::instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
    // The copy is placed before it wakes, so awake sees its final pose.
    return instantiateImpl(original, parent, &position, &rotation);
}

void Scene::destroy(GameObject& object) {
    if (object.destroyPending_) return;
    if (!live_) {
        destroyNow(object);
        return;
    }
    // The flag makes repeated calls in one frame queue the object once.
    object.destroyPending_ = true;
    pendingObjectDestroys_.emplace_back(&object);
}

void Scene::destroy(Component& component) {
    if (&component == &component.gameObject().transform()) {
        Log::error("Scene::destroy: the Transform of '", component.gameObject().name(),
                   "' cannot be destroyed; destroy the object instead");
        return;
    }
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    if (!live_) {
        // Uses the same queue as a live scene but drains it immediately, along with anything else
        // waiting there.
        pendingComponentDestroys_.emplace_back(&component);
        processDestroys();
        return;
    }
    pendingComponentDestroys_.emplace_back(&component);
}

// Lists the root first and each parent ahead of its descendants.
void Scene::collectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (Transform* c : root.transform().children())
        collectSubtree(c->gameObject(), out);
}

// Hooks run for the whole subtree before anything is freed, so a hook can still reach its
// relatives. Within an object, components go last to first, leaving the Transform until the end.
void Scene::destroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree)
        for (std::size_t i = o->components_.size(); i-- > 0;)
            o->components_[i]->runDestroy();
    // The parent survives, so it must drop its link to this child before the child is freed.
    object.transform().detachFromParent();
    std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
    // Stable, because find returns the first match in list order. Destroying B with child B1 in A,
    // B, B1, C leaves A, C.
    auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                      [&](const auto& o) { return !doomed.count(o.get()); });
    objects_.erase(keep, objects_.end());
}

void Scene::processDestroys() {
    // Loops because a destroy hook may queue more work. Each queue is moved to a local first, so
    // such additions land in the emptied member and not in the vector being iterated.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        auto components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            // The target may already have been freed, for instance with its object, and its Ref
            // then reads null.
            if (!c) continue;
            GameObject& owner = c->gameObject();
            c->runDestroy();
            auto& list = owner.components_;
            // Searched by pointer after the hook has run, as an index taken earlier could be stale
            // if the hook changed the list.
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) destroyNow(*o);
    }
}

void Scene::destroyAll() {
    live_ = false;
    // Hooks run across all objects before the list is cleared. Queued destroys can then be
    // dropped, because their targets are covered by this pass.
    for (auto& o : objects_)
        for (std::size_t i = o->components_.size(); i-- > 0;)
            o->components_[i]->runDestroy();
    pendingObjectDestroys_.clear();
    pendingComponentDestroys_.clear();
    objects_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
}

void Scene::makeLive() {
    if (live_) return;
    // Set before any root is refreshed, so objects created by an awake already see a live scene.
    live_ = true;
    // The roots are gathered first: an awake may move its object to another scene (kept across
    // loads) or make new ones, which would shift the list under an index loop. New objects wake
    // as they are made, and a moved one woke before it moved.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(objects_.size());
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.emplace_back(o.get());
    for (const Ref<GameObject>& root : roots)
        if (GameObject* o = root.get(); o && &o->scene() == this) o->refreshHierarchyState();
}

void Scene::runPhase(FramePhase phase) { services_.runPhase(phase, *engine_); }

GameObject* Scene::find(std::string_view nameOrPath) const {
    std::string_view head = nameOrPath;
    std::string_view rest;
    // "HUD/Panel/Fire" splits into head "HUD" and rest "Panel/Fire". Without a slash, rest stays
    // empty and an object at any depth can match; "HUD/" also leaves rest empty and behaves like
    // "HUD".
    if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        head = nameOrPath.substr(0, slash);
        rest = nameOrPath.substr(slash + 1);
    }
    for (const auto& o : objects_) {
        if (!o->activeInHierarchy() || o->destroyPending() || o->name() != head) continue;
        if (rest.empty()) return o.get();
        if (o->transform().parent()) continue; // a path starts at a root object
        Transform* t = o->transform().find(rest);
        // On a miss the loop goes on, so a second root with the same name still gets its chance.
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

// Compares the whole name; a '/' has no special meaning here.
GameObject* Scene::findIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->name() == name && !o->destroyPending()) return o.get();
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && !o->destroyPending() && o->tag() == tag) return o.get();
    return nullptr;
}

// Appends to `out` without clearing it, in object list order.
void Scene::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && !o->destroyPending() && o->tag() == tag) out.push_back(o.get());
}

// The root is returned separately and only its descendants go into `subtree`. As adopt takes just
// the vector, the caller has to add the root to it for the root to join the new scene.
std::unique_ptr<GameObject> Scene::release(GameObject& root,
                                           std::vector<std::unique_ptr<GameObject>>& subtree) {
    std::vector<GameObject*> members;
    collectSubtree(root, members);
    std::unordered_set<GameObject*> moving(members.begin(), members.end());
    std::unique_ptr<GameObject> rootPtr;
    for (auto& o : objects_) {
        if (!moving.count(o.get())) continue;
        // Out of this scene's update lists; the scene that adopts it takes them in.
        for (const auto& c : o->components_)
            c->leaveDispatch();
        if (o.get() == &root)
            rootPtr = std::move(o);
        else
            subtree.push_back(std::move(o));
    }
    // Moving the pointers out left nulls in the list; they are swept in one pass, and the
    // remaining objects keep their order.
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    return rootPtr;
}

void Scene::adopt(std::vector<std::unique_ptr<GameObject>>& subtree) {
    for (auto& o : subtree) {
        // The scene and order are set before refreshDispatch, so the components join this scene's
        // update lists and not the old one's.
        o->scene_ = this;
        o->order_ = nextOrder(); // it joins at the end, as in the object list
        // Counts objects, not calls: adopting a root with two children adds 3.
        ++adoptions_;
        for (const auto& c : o->components_)
            c->refreshDispatch();
        objects_.push_back(std::move(o));
    }
    subtree.clear();
}

} // namespace strike
