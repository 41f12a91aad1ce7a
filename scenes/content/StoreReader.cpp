/*
 * Turns parsed store JSON into a StoreRecord from the outside in: readStoreFile hands each
 * category to readCategory, which hands each pack to readPack, which passes its optional video
 * object to readWatchVideo. Problems are collected in the one FileErrors passed down, each under a
 * path that grows with the nesting. Rules between categories are checked after the list has been
 * read. The record is returned even when errors were reported, so the caller has to look at
 * FileErrors to know whether it is usable.
 */
#include "scenes/content/StoreReader.h"

#include "scenes/content/JsonObjectReader.h"

#include <algorithm>

namespace strike {
namespace {

void readWatchVideo(JsonObjectReader& r, StorePackRecord& p) {
    const Json* value = r.take("watchVideo", Need::Optional, "an object");
    if (!value) return;
    // The nested reader shares the pack's error list and extends its path, so a bad video field is
    // reported under its full place in the file.
    JsonObjectReader v(r.errors(), *value, r.pathOf("watchVideo"));
    if (!v.isObject()) return;
    v.readBool("isItemAvaiableOnRewardedVideo", Need::Required, p.isItemAvaiableOnRewardedVideo);
    v.readInt("totalVideosCount", Need::Required, p.totalVideosCount, kNonNegative);
    v.finish();
}

void readPack(FileErrors& errors, const Json& value, const std::string& path, StorePackRecord& p) {
    JsonObjectReader r(errors, value, path);
    if (!r.isObject()) return;
    r.readString("itemName", Need::Required, p.itemName, true);
    r.readEnum("purchaseType", Need::Required, currencyNames(), p.purchaseType);
    r.readInt("itemQuantity", Need::Required, p.itemQuantity, atLeast(1));
    r.readString("itemSprite", Need::Optional, p.itemSprite);
    r.readInt("itemPrice", Need::Required, p.itemPrice, kNonNegative);
    r.readString("itemKey", Need::Required, p.itemKey, true);
    readWatchVideo(r, p);
    r.finish();
}

void readCategory(FileErrors& errors, const Json& value, const std::string& path, StoreCategoryRecord& c) {
    JsonObjectReader r(errors, value, path);
    if (!r.isObject()) return;
    r.readString("category", Need::Required, c.category, true);
    r.readString("sprSelected", Need::Required, c.sprSelected);
    r.readString("sprUnSelected", Need::Required, c.sprUnSelected);
    r.readString("sprCategoryIcon", Need::Optional, c.sprCategoryIcon);
    r.readBool("haveSubCategories", Need::Required, c.haveSubCategories);
    // haveSubCategories has to be read before this, since its value decides whether a missing list
    // is an error.
    r.readList(
        "subCategories", c.haveSubCategories ? Need::Required : Need::Optional, c.subCategories,
        [&](const Json& v, const std::string& p, StorePackRecord& pack) { readPack(errors, v, p, pack); });
    r.finish();
}

void checkCategories(FileErrors& errors, const std::vector<StoreCategoryRecord>& categories) {
    if (categories.size() < kMinimumStoreCategories)
        errors.report("categories", "expected at least " + std::to_string(kMinimumStoreCategories) +
                                        " categories (the store opens on the second tab), found " +
                                        std::to_string(categories.size()));
    // Each name is compared with the ones before it, so the first holder is not reported. With
    // names A, B, A, index 2 is reported and the message points to index 0.
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const std::string& name = categories[i].category;
        // Two blank names would otherwise be reported as duplicates of each other.
        if (name.empty()) continue;
        const auto end = categories.begin() + static_cast<std::ptrdiff_t>(i);
        const auto earlier = std::find_if(categories.begin(), end,
                                          [&](const StoreCategoryRecord& c) { return c.category == name; });
        if (earlier != end)
            errors.report(
                fieldPath(indexPath("categories", i), "category"),
                "expected a unique value (a pack panel is found by its category), found " + quotedText(name) +
                    " again (" +
                    indexPath("categories", static_cast<std::size_t>(earlier - categories.begin())) +
                    " has it)");
    }
}

} // namespace

StoreRecord readStoreFile(FileErrors& errors, const Json& root) {
    StoreRecord store;
    JsonObjectReader r(errors, root, "");
    if (!r.isObject()) return store;
    if (r.readList("categories", Need::Required, store.categories,
                   [&](const Json& v, const std::string& path, StoreCategoryRecord& c) {
                       readCategory(errors, v, path, c);
                   }))
        checkCategories(errors, store.categories);
    r.finish();
    return store;
}

} // namespace strike
