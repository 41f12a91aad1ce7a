#pragma once
// Navigation areas. Every walkable polygon of a baked mesh has area 0 and carries flag bit 0.
// Queries take an area mask: a bit set over areas where bit 0 is the walkable area, so mask 0
// matches nothing and kAllAreas matches everything.

#include <cstdint>

namespace strike {

inline constexpr std::uint32_t kAllAreas = 0xFFFFFFFFu;
inline constexpr int kWalkableArea = 0;
inline constexpr std::uint32_t kWalkableAreaMask = 1u << kWalkableArea;

} // namespace strike
