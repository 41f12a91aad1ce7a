/*
 * Keeps components in one vector sorted by place, so add and remove find their spot by binary
 * search. A pass walks that vector with a cursor between beginPass and endPass, and edits made
 * meanwhile move the cursor so that no component is skipped or visited twice.
 */
#include "platform/core/UpdateList.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace strike {

UpdateList::Place UpdateList::placeOf(const Component& component) {
    return {component.gameObject().order_, component.order_};
}

std::size_t UpdateList::lowerBound(const Place& place) const {
    std::size_t lo = 0, hi = items_.size();
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (items_[mid].place < place)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void UpdateList::add(Component& component) {
    Place place = placeOf(component);
    std::size_t at = lowerBound(place);
    if (at < items_.size() && items_[at].component == &component) return;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Item{&component, place});
    // At or before the component visited last: its turn in this pass has gone.
    if (running_ && place <= visited_) ++cursor_;
}

void UpdateList::remove(Component& component) {
    std::size_t at = lowerBound(placeOf(component));
    if (at >= items_.size() || items_[at].component != &component) return;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    // With items A, B, C and B just visited the cursor is 2; removing A shifts C to index 1, so
    // the cursor must follow.
    if (running_ && at < cursor_) --cursor_;
}

void UpdateList::clear() {
    items_.clear();
    cursor_ = 0;
}

void UpdateList::beginPass() {
    running_ = true;
    cursor_ = 0;
    visited_ = Place{};
}

void UpdateList::endPass() {
    running_ = false;
    cursor_ = 0;
}

} // namespace strike
