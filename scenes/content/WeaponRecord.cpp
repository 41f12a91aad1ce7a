/*
 * Holds the JSON spellings of the purchase currencies, shared by the store and weapon readers.
 */
#include "scenes/content/WeaponRecord.h"

namespace strike {
namespace {

using Currency = WeaponRecord::Currency;
constexpr EnumName<Currency> kCurrencyNames[] = {{Currency::Cash, "cash"}, {Currency::Gold, "gold"}};

} // namespace

std::span<const EnumName<Currency>> currencyNames() { return kCurrencyNames; }

} // namespace strike
