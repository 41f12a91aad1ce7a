#pragma once
// PurchaseType: the in-game currency a price is paid in. Cash comes from "dollars", gold from
// "gold". Both stores read it; a value outside the two buys nothing in the currency store.

#include <cstdint>

namespace strike {

enum class PurchaseType : std::int32_t { Cash = 0, Gold = 1 };

} // namespace strike
