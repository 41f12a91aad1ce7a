/*
 * Builds weapon models out of boxes, cylinders and spheres listed in one constant table per style.
 * weaponStyleOf picks a style from a weapon record, partsOf finds that style's table, and
 * buildWeaponModel makes one child object per row through addPart. Guns also get an empty "Muzzle"
 * object placed by muzzleOf. Those points are written separately from the tables, so a change to a
 * barrel's position or length needs the matching change there.
 */
#include "scenes/visual/WeaponModel.h"

#include "platform/core/MathUtil.h"
#include "platform/graphics/MeshRenderer.h"

#include <span>
#include <string_view>

namespace strike::gameplay_scene {
namespace {

// One primitive of a model. Round shapes with `alongZ` lie along the barrel (size.y = length).
struct Part {
    const char* name;
    MeshShape shape;
    // Position of the part's centre, relative to the model root.
    glm::vec3 at;
    // Full extents before the part is rotated, so a lying cylinder still has its length in y and
    // its thickness in x and z.
    glm::vec3 size;
    glm::vec4 colour;
    float pitch = 0.f; // degrees; positive tips the front down
    bool alongZ = false;
};

// Short names that keep each table row on one line.
constexpr MeshShape B = MeshShape::Box;
constexpr MeshShape C = MeshShape::Cylinder;
constexpr MeshShape S = MeshShape::Sphere;

// There is no barrel row: the slide is centred at z 0.07 and is 0.19 long, so it ends at 0.165,
// just behind the muzzle point at 0.17.
constexpr Part kPistol[] = {
    {"Slide", B, {0.f, 0.035f, 0.07f}, {0.034f, 0.038f, 0.19f}, kGunSteel},
    {"Frame", B, {0.f, 0.005f, 0.065f}, {0.031f, 0.024f, 0.16f}, kGunPolymer},
    {"Grip", B, {0.f, -0.045f, -0.005f}, {0.031f, 0.1f, 0.045f}, kGunPolymer, -14.f},
    {"Trigger Guard", B, {0.f, -0.016f, 0.05f}, {0.012f, 0.02f, 0.05f}, kGunBlued},
    {"Magazine Base", B, {0.f, -0.098f, -0.018f}, {0.034f, 0.012f, 0.05f}, kGunBlued, -14.f},
    {"Front Sight", B, {0.f, 0.058f, 0.155f}, {0.006f, 0.01f, 0.008f}, kGunBlued},
    {"Rear Sight", B, {0.f, 0.058f, -0.01f}, {0.02f, 0.01f, 0.008f}, kGunBlued},
};

constexpr Part kSmg[] = {
    {"Receiver", B, {0.f, 0.03f, 0.06f}, {0.048f, 0.065f, 0.24f}, kGunSteel},
    {"Barrel", C, {0.f, 0.04f, 0.22f}, {0.022f, 0.09f, 0.022f}, kGunBlued, 0.f, true},
    {"Magazine", B, {0.f, -0.07f, 0.1f}, {0.03f, 0.15f, 0.04f}, kGunPolymer, -6.f},
    {"Grip", B, {0.f, -0.035f, -0.02f}, {0.032f, 0.075f, 0.04f}, kGunPolymer, -14.f},
    {"Stock", B, {0.f, 0.02f, -0.16f}, {0.02f, 0.03f, 0.16f}, kGunBlued},
    {"Sight", B, {0.f, 0.075f, 0.03f}, {0.018f, 0.022f, 0.05f}, kGunBlued},
};

// The barrel's front end is its centre plus half its length: 0.41 + 0.07 = 0.48, which is the z
// that muzzleOf returns for this style.
constexpr Part kRifle[] = {
    {"Receiver", B, {0.f, 0.03f, 0.05f}, {0.05f, 0.07f, 0.3f}, kGunSteel},
    {"Handguard", B, {0.f, 0.028f, 0.27f}, {0.056f, 0.058f, 0.16f}, kGunPolymer},
    {"Barrel", C, {0.f, 0.035f, 0.41f}, {0.02f, 0.14f, 0.02f}, kGunBlued, 0.f, true},
    {"Magazine", B, {0.f, -0.055f, 0.11f}, {0.034f, 0.12f, 0.065f}, kGunPolymer, -12.f},
    {"Grip", B, {0.f, -0.04f, -0.04f}, {0.034f, 0.08f, 0.04f}, kGunPolymer, -16.f},
    {"Stock", B, {0.f, 0.012f, -0.2f}, {0.045f, 0.075f, 0.2f}, kGunPolymer},
    {"Sight", B, {0.f, 0.082f, 0.04f}, {0.022f, 0.035f, 0.07f}, kGunBlued},
};

// The bead sits near the front of the barrel, which ends at 0.34 + 0.21 = 0.55. Its centre at y
// 0.07 puts it just above the barrel's top at 0.05 + 0.014 = 0.064.
constexpr Part kShotgun[] = {
    {"Receiver", B, {0.f, 0.03f, 0.03f}, {0.05f, 0.07f, 0.22f}, kGunSteel},
    {"Barrel", C, {0.f, 0.05f, 0.34f}, {0.028f, 0.42f, 0.028f}, kGunBlued, 0.f, true},
    {"Tube", C, {0.f, 0.015f, 0.3f}, {0.026f, 0.34f, 0.026f}, kGunBlued, 0.f, true},
    {"Pump", B, {0.f, 0.012f, 0.25f}, {0.05f, 0.045f, 0.14f}, kGunWood},
    {"Grip", B, {0.f, -0.035f, -0.1f}, {0.034f, 0.07f, 0.05f}, kGunWood, -24.f},
    {"Stock", B, {0.f, -0.005f, -0.24f}, {0.045f, 0.09f, 0.22f}, kGunWood, 6.f},
    {"Bead", S, {0.f, 0.07f, 0.54f}, {0.01f, 0.01f, 0.01f}, kGunTan},
};

// The scope ends at z 0.05 + 0.13 = 0.18 and the thin lens spans 0.179 to 0.183, so the glass
// stands slightly proud of the tube and is not hidden inside it.
constexpr Part kSniper[] = {
    {"Receiver", B, {0.f, 0.03f, 0.04f}, {0.05f, 0.065f, 0.26f}, kGunSteel},
    {"Barrel", C, {0.f, 0.04f, 0.42f}, {0.022f, 0.5f, 0.022f}, kGunBlued, 0.f, true},
    {"Scope", C, {0.f, 0.11f, 0.05f}, {0.045f, 0.26f, 0.045f}, kGunBlued, 0.f, true},
    {"Scope Lens", C, {0.f, 0.11f, 0.181f}, {0.04f, 0.004f, 0.04f}, kGunGlass, 0.f, true},
    {"Scope Mount", B, {0.f, 0.075f, 0.05f}, {0.02f, 0.03f, 0.12f}, kGunSteel},
    {"Bolt", S, {0.04f, 0.04f, -0.04f}, {0.025f, 0.025f, 0.025f}, kGunSteel},
    {"Magazine", B, {0.f, -0.03f, 0.07f}, {0.034f, 0.05f, 0.07f}, kGunBlued},
    {"Grip", B, {0.f, -0.04f, -0.1f}, {0.034f, 0.08f, 0.045f}, kGunTan, -18.f},
    {"Stock", B, {0.f, 0.005f, -0.26f}, {0.05f, 0.09f, 0.24f}, kGunTan},
};

// The shroud reaches z 0.39 and the barrel starts at 0.38, a small overlap that leaves no gap
// between them.
constexpr Part kLmg[] = {
    {"Receiver", B, {0.f, 0.035f, 0.06f}, {0.07f, 0.09f, 0.32f}, kGunSteel},
    {"Barrel Shroud", C, {0.f, 0.04f, 0.3f}, {0.04f, 0.18f, 0.04f}, kGunBlued, 0.f, true},
    {"Barrel", C, {0.f, 0.04f, 0.46f}, {0.024f, 0.16f, 0.024f}, kGunBlued, 0.f, true},
    {"Ammo Box", B, {-0.02f, -0.06f, 0.08f}, {0.09f, 0.1f, 0.11f}, kGunPolymer},
    {"Carry Handle", B, {0.f, 0.1f, 0.1f}, {0.018f, 0.03f, 0.12f}, kGunBlued},
    {"Feed Cover", B, {0.f, 0.085f, 0.0f}, {0.066f, 0.015f, 0.12f}, kGunSteel},
    {"Grip", B, {0.f, -0.045f, -0.06f}, {0.036f, 0.08f, 0.045f}, kGunPolymer, -14.f},
    {"Stock", B, {0.f, 0.02f, -0.22f}, {0.055f, 0.085f, 0.2f}, kGunPolymer},
    {"Bipod", B, {0.f, 0.005f, 0.4f}, {0.05f, 0.015f, 0.1f}, kGunBlued},
};

// The handle is centred on the origin, so the knife turns about the hand. The blade starts at z
// 0.065, exactly where the guard ends.
constexpr Part kKnife[] = {
    {"Handle", B, {0.f, 0.f, 0.f}, {0.03f, 0.035f, 0.11f}, kGunPolymer},
    {"Guard", B, {0.f, 0.f, 0.06f}, {0.035f, 0.06f, 0.01f}, kGunSteel},
    {"Blade", B, {0.f, 0.005f, 0.14f}, {0.006f, 0.035f, 0.15f}, {0.62f, 0.64f, 0.68f, 1.f}},
    {"Pommel", B, {0.f, 0.f, -0.06f}, {0.034f, 0.038f, 0.012f}, kGunSteel},
};

// The cylinders here leave alongZ off and so stand upright, unlike the gun barrels.
constexpr Part kGrenade[] = {
    {"Body", S, {0.f, 0.f, 0.08f}, {0.07f, 0.08f, 0.07f}, {0.24f, 0.3f, 0.18f, 1.f}},
    {"Fuse", C, {0.f, 0.045f, 0.08f}, {0.025f, 0.025f, 0.025f}, kGunSteel},
    {"Lever", B, {0.015f, 0.02f, 0.08f}, {0.008f, 0.06f, 0.016f}, kGunSteel},
    {"Pin Ring", C, {-0.02f, 0.055f, 0.08f}, {0.022f, 0.004f, 0.022f}, {0.7f, 0.62f, 0.3f, 1.f}},
};

// The band is slightly wider than the body, 0.052 against 0.05, so that it shows around the
// outside.
constexpr Part kFlashBang[] = {
    {"Body", C, {0.f, 0.f, 0.08f}, {0.05f, 0.1f, 0.05f}, {0.3f, 0.32f, 0.34f, 1.f}},
    {"Band", C, {0.f, 0.02f, 0.08f}, {0.052f, 0.015f, 0.052f}, {0.85f, 0.7f, 0.15f, 1.f}},
    {"Fuse", C, {0.f, 0.06f, 0.08f}, {0.022f, 0.022f, 0.022f}, kGunSteel},
    {"Lever", B, {0.015f, 0.03f, 0.08f}, {0.008f, 0.07f, 0.016f}, kGunSteel},
};

// Where the barrel ends, per style.
glm::vec3 muzzleOf(WeaponStyle style) {
    // Each point lies on the axis of its barrel, or of the slide for the pistol. The default
    // serves the knife and thrown styles, for which buildWeaponModel returns before asking.
    switch (style) {
    case WeaponStyle::Pistol:
        return {0.f, 0.035f, 0.17f};
    case WeaponStyle::Smg:
        return {0.f, 0.04f, 0.27f};
    case WeaponStyle::Rifle:
        return {0.f, 0.035f, 0.48f};
    case WeaponStyle::Shotgun:
        return {0.f, 0.05f, 0.55f};
    case WeaponStyle::Sniper:
        return {0.f, 0.04f, 0.67f};
    case WeaponStyle::Lmg:
        return {0.f, 0.04f, 0.54f};
    default:
        return {0.f, 0.f, 0.f};
    }
}

// The spans refer to constant tables that live as long as the program, so a caller may keep them.
std::span<const Part> partsOf(WeaponStyle style) {
    switch (style) {
    case WeaponStyle::Pistol:
        return kPistol;
    case WeaponStyle::Smg:
        return kSmg;
    case WeaponStyle::Rifle:
        return kRifle;
    case WeaponStyle::Shotgun:
        return kShotgun;
    case WeaponStyle::Sniper:
        return kSniper;
    case WeaponStyle::Lmg:
        return kLmg;
    case WeaponStyle::Knife:
        return kKnife;
    case WeaponStyle::Grenade:
        return kGrenade;
    case WeaponStyle::FlashBang:
        return kFlashBang;
    }
    // Reached only by a value outside the listed styles, which then gets the rifle's parts.
    return kRifle;
}

void addPart(Scene& scene, Transform& parent, const Part& p) {
    GameObject& object = scene.createObject(p.name, &parent);
    // The layer is handed down from weapon to root to part, so the whole model shares one layer.
    object.setLayer(parent.gameObject().layer());
    // A cylinder's length runs along y; a pitch of 90 degrees turns that axis to +z, and the
    // part's own pitch is added on top.
    const float pitch = p.pitch + (p.alongZ ? 90.f : 0.f);
    object.transform().setLocalPosition(p.at);
    object.transform().setLocalRotation(math::fromEuler(glm::vec3(pitch, 0.f, 0.f)));
    object.addComponent<MeshRenderer>(p.shape, p.size, p.colour);
}

} // namespace

WeaponStyle weaponStyleOf(const WeaponRecord& record) {
    struct Prefix {
        std::string_view text;
        WeaponStyle style;
    };
    static constexpr Prefix kPrefixes[] = {
        {"pistol", WeaponStyle::Pistol},   {"smg", WeaponStyle::Smg},       {"rifle", WeaponStyle::Rifle},
        {"shotgun", WeaponStyle::Shotgun}, {"sniper", WeaponStyle::Sniper}, {"lmg", WeaponStyle::Lmg},
        {"knife", WeaponStyle::Knife},
    };
    const std::string_view model = record.model;
    // No prefix here begins another one, so the order of the rows does not matter. A new row that
    // begins with an existing prefix would have to come before it.
    for (const Prefix& p : kPrefixes)
        if (model.starts_with(p.text)) return p.style;
    const WeaponRecord::Kit& kit = record.kit;
    // The order of these tests decides mixed cases. A gun with a magazine of 100 and a range of
    // 120 becomes an Lmg because the magazine is tested before the range, and several pellets make
    // a Shotgun even if it is automatic. Grenade and FlashBang are never returned, so a caller has
    // to name those styles itself.
    if (kit.melee) return WeaponStyle::Knife;
    if (kit.pellets > 1) return WeaponStyle::Shotgun;
    if (kit.magazine >= 60) return WeaponStyle::Lmg;
    if (kit.range >= 100.f) return WeaponStyle::Sniper;
    if (!kit.automatic) return WeaponStyle::Pistol;
    // Only automatic guns with a range below 100 get here: a range of 35 gives Smg, while exactly
    // 40 gives Rifle.
    return kit.range < 40.f ? WeaponStyle::Smg : WeaponStyle::Rifle;
}

WeaponModelParts buildWeaponModel(Scene& scene, Transform& weapon, WeaponStyle style, bool silenced) {
    WeaponModelParts parts;
    GameObject& root = scene.createObject("View Model", &weapon);
    root.setLayer(weapon.gameObject().layer());
    parts.root = &root;
    for (const Part& p : partsOf(style)) {
        addPart(scene, root.transform(), p);
        ++parts.partCount;
    }
    const bool thrown = style == WeaponStyle::Grenade || style == WeaponStyle::FlashBang;
    // The knife leaves here too, so its muzzle is null like that of the thrown styles and the
    // silenced flag has no effect. Callers must check the pointer.
    if (thrown || style == WeaponStyle::Knife) return parts;
    glm::vec3 muzzle = muzzleOf(style);
    if (silenced) {
        constexpr float kLength = 0.12f;
        // The suppressor is placed by its centre, half its length past the barrel end. For the
        // rifle the barrel ends at 0.48, the centre lies at 0.54 and the muzzle moves on to 0.60.
        addPart(scene, root.transform(),
                {"Suppressor",
                 C,
                 muzzle + glm::vec3(0.f, 0.f, kLength * 0.5f),
                 {0.03f, kLength, 0.03f},
                 kGunBlued,
                 0.f,
                 true});
        ++parts.partCount;
        muzzle.z += kLength;
    }
    // A child of the root, so the muzzle follows every motion of the model. It draws nothing and
    // is left out of partCount.
    GameObject& end = scene.createObject("Muzzle", &root.transform());
    end.setLayer(root.layer());
    end.transform().setLocalPosition(muzzle);
    parts.muzzle = &end.transform();
    return parts;
}

} // namespace strike::gameplay_scene
