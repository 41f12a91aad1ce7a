#pragma once
// IAPAttributes: the store identity of a weapon. itemSKU is the preference key that counts the
// rewarded videos watched toward unlocking it; weapons sharing a SKU share one counter.

#include <string>

namespace strike {

struct IAPAttributes {
    std::string itemSKU;
};

} // namespace strike
