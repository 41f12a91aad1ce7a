#pragma once
// Component look-up by type without a dynamic_cast per visit. Every component added through
// GameObject::addComponent carries the id of its concrete type; whether that type is a T (and
// where its T part sits) is learned once per (T, concrete type) pair and then read from a table,
// so derived types and interfaces answer as dynamic_cast would, at the cost of an array read.

#include "platform/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace strike {

namespace component_cast_detail {

// The id of the next concrete component type seen (1, 2, ...; 0 means unknown).
std::uint32_t nextTypeId();

inline constexpr std::ptrdiff_t kNotLearned = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MAX;

// Per queried type T, indexed by concrete type id: the byte offset of the T part inside a
// component of that type, kNotA when it is no T, kNotLearned before the first query.
template <class T> inline std::vector<std::ptrdiff_t> offsets;

template <class T> T* learn(Component* c, std::ptrdiff_t& slot) {
    T* t = dynamic_cast<T*>(c);
    slot = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNotA;
    return t;
}

} // namespace component_cast_detail

// The id of a concrete component type, handed out on first use; stable for the run.
template <class T> std::uint32_t componentTypeId() {
    static const std::uint32_t id = component_cast_detail::nextTypeId();
    return id;
}

// The component as a T (a derived type or an interface it implements), or nullptr: the answer of
// dynamic_cast, from a table after the first query for this pair of types.
template <class T> T* componentCast(Component* c) {
    namespace d = component_cast_detail;
    if (!c) return nullptr;
    std::uint32_t id = c->typeId();
    if (id == 0) return dynamic_cast<T*>(c);
    using Key = std::remove_cv_t<T>;
    auto& table = d::offsets<Key>;
    if (id >= table.size()) table.resize(id + 1, d::kNotLearned);
    std::ptrdiff_t offset = table[id];
    if (offset == d::kNotLearned) return d::learn<T>(c, table[id]);
    if (offset == d::kNotA) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

template <class T> const T* componentCast(const Component* c) {
    return componentCast<const T>(const_cast<Component*>(c));
}

} // namespace strike
