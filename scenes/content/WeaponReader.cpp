/*
 * Reads weapons.json in two passes per list: first each element's own fields and ranges, then the
 * rules that span several fields or elements. readWeapon ends with checkWeapon for a single gun,
 * while checkWeaponList and checkGrenadeList run on a whole list once readList has succeeded.
 * Weapons and grenades are read independently, so a bad weapon list does not hide grenade errors.
 * Faults are gathered in FileErrors and the file record is returned regardless, so the caller must
 * check the errors before using it.
 */
#include "scenes/content/WeaponReader.h"

#include "scenes/content/JsonObjectReader.h"

#include <algorithm>

namespace strike {
namespace {

void readPurchase(JsonObjectReader& r, WeaponRecord::Purchase& p) {
    r.readEnum("purchaseType", Need::Required, currencyNames(), p.purchaseType);
    r.readInt("weaponPrice", Need::Required, p.weaponPrice, kNonNegative);
    r.readString("itemSKU", Need::Required, p.itemSKU, true);
    r.readBool("isOnWatchVideos", Need::Optional, p.isOnWatchVideos);
    r.readInt("videosCount", Need::Required, p.videosCount, kNonNegative);
}

void readKit(JsonObjectReader& r, WeaponRecord::Kit& k) {
    r.readInt("magazine", Need::Required, k.magazine, kNonNegative);
    // The default has to be set between the two reads: with a magazine of 30 and no
    // roundsPerReload in the file, one reload fills all 30. A value in the file then replaces it.
    k.roundsPerReload = k.magazine;
    r.readInt("roundsPerReload", Need::Optional, k.roundsPerReload, kNonNegative);
    r.readInt("reserve", Need::Required, k.reserve, kNonNegative);
    r.readFloat("fireRate", Need::Required, k.fireRate, kPositive);
    r.readBool("automatic", Need::Optional, k.automatic);
    r.readFloat("damage", Need::Required, k.damage, kPositive);
    r.readInt("pellets", Need::Optional, k.pellets, atLeast(1));
    r.readFloat("spread", Need::Optional, k.spread, between(0.0, 45.0));
    r.readFloat("range", Need::Required, k.range, above0AtMost(10000.0)); // as far as a ray reaches
    r.readBool("silenced", Need::Optional, k.silenced);
    r.readFloat("reloadTime", Need::Optional, k.reloadTime, kNonNegative);
    r.readBool("melee", Need::Optional, k.melee);
}

// Reads the object under `key` by giving `read` a reader of its own, with the parent's error list
// and the extended path. When an optional object is absent, `read` is not called and the record
// keeps its defaults.
template <class ReadFields>
void readNested(JsonObjectReader& r, std::string_view key, Need need, ReadFields&& read) {
    const Json* value = r.take(key, need, "an object");
    if (!value) return;
    JsonObjectReader nested(r.errors(), *value, r.pathOf(key));
    if (!nested.isObject()) return;
    read(nested);
    nested.finish();
}

// The values of one weapon that only make sense together.
void checkWeapon(FileErrors& errors, const std::string& path, const WeaponRecord& w) {
    const WeaponRecord::Kit& kit = w.kit;
    // Melee weapons are exempt from this check and the next. A gun with magazine 0 is reported
    // once here; the next check needs a magazine of at least 1, so it does not add an impossible
    // range "from 1 to 0". With a magazine of 8, a roundsPerReload of 9 is reported there.
    if (!kit.melee && kit.magazine < 1)
        errors.report(fieldPath(path, "kit.magazine"),
                      "expected an integer of at least 1 for a gun, found " + std::to_string(kit.magazine));
    if (!kit.melee && kit.magazine >= 1 && (kit.roundsPerReload < 1 || kit.roundsPerReload > kit.magazine))
        errors.report(fieldPath(path, "kit.roundsPerReload"),
                      "expected an integer from 1 to " + std::to_string(kit.magazine) +
                          " (kit.magazine), found " + std::to_string(kit.roundsPerReload));
    // This holds for blades too: one with magazine 0 must show a weaponClipSize of 0.
    if (w.weaponClipSize != kit.magazine)
        errors.report(fieldPath(path, "weaponClipSize"), "expected " + std::to_string(kit.magazine) +
                                                             " (kit.magazine), found " +
                                                             std::to_string(w.weaponClipSize));
    // readPurchase accepts 0 because a free weapon may carry it; a purchasable weapon needs at
    // least one video to unlock it.
    if (w.isWeaponPurchaseable && w.purchasingAttributes.videosCount < 1)
        errors.report(fieldPath(path, "purchasingAttributes.videosCount"),
                      "expected an integer of at least 1 for a purchasable weapon, found " +
                          std::to_string(w.purchasingAttributes.videosCount));
}

void readWeapon(FileErrors& errors, const Json& value, const std::string& path, WeaponRecord& w) {
    // The error list is shared by the whole file, so this weapon's own errors are found by
    // comparing totals, not by testing for zero.
    const std::size_t before = errors.total();
    JsonObjectReader r(errors, value, path);
    if (!r.isObject()) return;
    r.readString("weaponName", Need::Required, w.weaponName, true);
    r.readString("model", Need::Required, w.model, true);
    r.readString("icon", Need::Required, w.icon, true);
    r.readInt("weaponDamage", Need::Required, w.weaponDamage, kNonNegative);
    r.readInt("weaponClipSize", Need::Required, w.weaponClipSize, kNonNegative);
    r.readInt("weaponRange", Need::Required, w.weaponRange, kNonNegative);
    r.readBool("isWeaponPurchaseable", Need::Required, w.isWeaponPurchaseable);
    // Depends on isWeaponPurchaseable having been read above. A free weapon may leave the purchase
    // block out, and its itemSKU then stays empty.
    const Need purchase = w.isWeaponPurchaseable ? Need::Required : Need::Optional;
    readNested(r, "purchasingAttributes", purchase,
               [&](JsonObjectReader& p) { readPurchase(p, w.purchasingAttributes); });
    readNested(r, "kit", Need::Required, [&](JsonObjectReader& k) { readKit(k, w.kit); });
    r.finish();
    // The combined checks run only when this weapon's fields were read without errors; otherwise
    // they would compare leftover defaults and add misleading follow-up reports.
    if (errors.total() == before) checkWeapon(errors, path, w);
}

// Weapon names are ownership keys and SKUs video-counter keys: two equal ones would share state.
// `values[i]` belongs to weapons[i]; empty values were not read and are skipped.
void checkUnique(FileErrors& errors, const std::vector<std::string>& values, std::string_view field,
                 std::string_view why) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i].empty()) continue;
        // Searches only the values before i; getting position i back means there was no match.
        // With keys "a", "b", "a", i = 2 finds position 0 and reports the third weapon, naming the
        // first as the holder.
        const auto earlier =
            std::find(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(i), values[i]);
        if (earlier == values.begin() + static_cast<std::ptrdiff_t>(i)) continue;
        errors.report(fieldPath(indexPath("weapons", i), field),
                      "expected a unique value (" + std::string(why) + "), found " + quotedText(values[i]) +
                          " again (" +
                          indexPath("weapons", static_cast<std::size_t>(earlier - values.begin())) +
                          " has it)");
    }
}

void checkWeaponList(FileErrors& errors, std::vector<WeaponRecord>& weapons) {
    // Both numbers come from the position in the file, so reordering the file changes them: the
    // sixth record gets weaponIndex 5 and kitNumber 6. They are set before any check, whatever the
    // checks report.
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        weapons[i].weaponIndex = static_cast<int>(i);
        weapons[i].kitNumber = static_cast<int>(i) + 1;
    }
    if (weapons.size() < kMinimumWeapons)
        errors.report("weapons", "expected at least " + std::to_string(kMinimumWeapons) +
                                     " weapons (the secondary gun is kit weapon 6), found " +
                                     std::to_string(weapons.size()));
    // The emptiness test guards weapons[0]; an empty list has already been reported as too short.
    if (!weapons.empty() && weapons[0].isWeaponPurchaseable)
        errors.report("weapons[0].isWeaponPurchaseable",
                      "expected false (a new profile is equipped with the first weapon), found true");
    // Every weapon adds an entry to both lists, even an empty one, so that an index in either list
    // is still the weapon's index in the reported path.
    std::vector<std::string> names, skus;
    for (const WeaponRecord& w : weapons) {
        names.push_back(w.weaponName);
        skus.push_back(w.purchasingAttributes.itemSKU);
    }
    checkUnique(errors, names, "weaponName", "it is the weapon's ownership key");
    checkUnique(errors, skus, "purchasingAttributes.itemSKU", "it is the weapon's video-counter key");
}

// Returns whether the kind was read.
bool readGrenade(FileErrors& errors, const Json& value, const std::string& path, GrenadeRecord& g) {
    JsonObjectReader r(errors, value, path);
    if (!r.isObject()) return false;
    r.readString("name", Need::Required, g.name, true);
    r.readString("model", Need::Required, g.model, true);
    const bool kindRead = r.readEnum("kind", Need::Required, grenadeKindNames(), g.kind);
    r.readFloat("fuse", Need::Required, g.fuse, kPositive);
    r.readFloat("radius", Need::Required, g.radius, kPositiveDistance);
    // The kind decides which effect value is mandatory: a frag needs a damage above 0, a flash a
    // blindTime above 0. If the kind could not be read, both stay optional and may be 0, so the
    // default kind does not cause errors of its own.
    const bool frag = kindRead && g.kind == GrenadeRecord::Kind::Frag;
    const bool flash = kindRead && g.kind == GrenadeRecord::Kind::Flash;
    r.readFloat("damage", frag ? Need::Required : Need::Optional, g.damage, frag ? kPositive : kNonNegative);
    r.readFloat("blindTime", flash ? Need::Required : Need::Optional, g.blindTime,
                flash ? kPositive : kNonNegative);
    r.readFloat("throwSpeed", Need::Optional, g.throwSpeed, above0AtMost(1000.0));
    r.finish();
    return kindRead;
}

// The HUD's grenade button takes grenade 1 and the flash-bang button grenade 2.
void checkGrenadeList(FileErrors& errors, const std::vector<GrenadeRecord>& grenades,
                      const std::vector<bool>& kindRead) {
    // Returning here also protects the loop below, which indexes positions 0 and 1 of both
    // vectors.
    if (grenades.size() != 2) {
        errors.report("grenades", "expected 2 grenades (the grenade, then the flash-bang), found " +
                                      std::to_string(grenades.size()));
        return;
    }
    const GrenadeRecord::Kind expected[] = {GrenadeRecord::Kind::Frag, GrenadeRecord::Kind::Flash};
    for (std::size_t i = 0; i < 2; ++i) {
        // A grenade whose kind was not read is skipped, since its record holds no kind taken from
        // the file.
        if (!kindRead[i] || grenades[i].kind == expected[i]) continue;
        errors.report(fieldPath(indexPath("grenades", i), "kind"),
                      "expected " + quotedText(nameOf(grenadeKindNames(), expected[i])) + " (grenade " +
                          std::to_string(i + 1) + " is the " + (i == 0 ? "grenade" : "flash-bang") +
                          "), found " + quotedText(nameOf(grenadeKindNames(), grenades[i].kind)));
    }
}

} // namespace

WeaponsFile readWeaponsFile(FileErrors& errors, const Json& root) {
    WeaponsFile file;
    JsonObjectReader r(errors, root, "");
    if (!r.isObject()) return file;
    if (r.readList(
            "weapons", Need::Required, file.weapons,
            [&](const Json& v, const std::string& path, WeaponRecord& w) { readWeapon(errors, v, path, w); }))
        checkWeaponList(errors, file.weapons);
    // Runs parallel to file.grenades: checkGrenadeList needs one flag per grenade in list order,
    // so the callback adds one on failure as well.
    std::vector<bool> kindRead;
    if (r.readList("grenades", Need::Required, file.grenades,
                   [&](const Json& v, const std::string& path, GrenadeRecord& g) {
                       kindRead.push_back(readGrenade(errors, v, path, g));
                   }))
        checkGrenadeList(errors, file.grenades, kindRead);
    r.finish();
    return file;
}

} // namespace strike
