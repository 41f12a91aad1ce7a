#include "platform/core/SceneChanges.h"

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace strike {

void SceneChanges::structureChanged(Transform& where) { where.root().stamps_.structure = ++clock_; }
// On the transform itself, for the rectangles at and below it, and on every transform up to the
// top, so a cache of a whole tree finds the changed branch from its root.
void SceneChanges::layoutChanged(Transform& where) {
    const std::uint64_t stamp = ++clock_;
    where.layoutStamp_ = stamp;
    Transform* t = &where;
    for (;; t = t->parent_) {
        t->layoutBelowStamp_ = stamp;
        if (!t->parent_) break;
    }
    t->stamps_.layout = stamp;
}
void SceneChanges::groupsChanged(Transform& where) { where.root().stamps_.groups = ++clock_; }

void SceneChanges::structureChanged(const Component& where) {
    if (where.transform_)
        structureChanged(*where.transform_);
    else
        changedEverywhere();
}

void SceneChanges::layoutChanged(const Component& where) {
    if (where.transform_)
        layoutChanged(*where.transform_);
    else
        changedEverywhere();
}

void SceneChanges::groupsChanged(const Component& where) {
    if (where.transform_)
        groupsChanged(*where.transform_);
    else
        changedEverywhere();
}

} // namespace strike
