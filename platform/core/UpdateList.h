#pragma once
// UpdateList: the components one frame hook (update or lateUpdate) visits in a scene, in the
// frame loop's order (by object in the order the objects joined the scene, then in their
// object's order), holding only those that take the hook now: started, enabled on an object
// active in the hierarchy, and not found to leave the hook as the empty default. A level holds
// hundreds of components that wait disabled or on inactive objects; the loop never sees them.
//
// While a pass runs, components join and leave as other components' hooks enable, disable,
// activate, re-parent or destroy things. The rule is the one a walk over every component checking
// each at its turn gives: one that joins is visited in the running pass when its place in the
// order is after the component visited last, and not when it is at or before it (so a component
// that disables and re-enables itself runs once); one that leaves is not visited again. Once the
// list has reached its size, joining and leaving allocate nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace strike {

class Component;

class UpdateList {
public:
    void add(Component& component);
    void remove(Component& component);
    void clear();
    std::size_t size() const { return items_.size(); }

    // One pass: next() hands out the components in order until it returns null.
    void beginPass();
    Component* next() {
        if (cursor_ >= items_.size()) return nullptr;
        const Item& item = items_[cursor_++];
        visited_ = item.place;
        // The component after it is fetched while this one's hook runs.
        if (cursor_ < items_.size()) __builtin_prefetch(items_[cursor_].component);
        return item.component;
    }
    void endPass();

private:
    struct Place {
        std::uint64_t object = 0, component = 0;
        bool operator<(const Place& o) const {
            return object != o.object ? object < o.object : component < o.component;
        }
        bool operator<=(const Place& o) const { return !(o < *this); }
    };
    // A listed component with its place, kept beside it: a place does not change while the
    // component is listed (it leaves before its object moves to another scene), and a pass reads
    // the list without touching each component's object.
    struct Item {
        Component* component = nullptr;
        Place place;
    };
    static Place placeOf(const Component& component);
    std::size_t lowerBound(const Place& place) const;

    std::vector<Item> items_;
    std::size_t cursor_ = 0; // the next to visit while a pass runs
    Place visited_;          // the place of the component visited last in the running pass
    bool running_ = false;
};

} // namespace strike
