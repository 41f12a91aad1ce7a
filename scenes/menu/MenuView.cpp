// The 3D view behind the menu: the menu camera with the music and the listener, the light, a
// rifle turning slowly beside the main menu's buttons, and the weapon showcase, whose models
// (one per weapon, the equipped one shown) turn on a stand while the weapon selection shows.

#include "menu/FadeInOut.h"
#include "menu/GunRotationcontroller.h"
#include "menu/Rotate.h"
#include "menu/UIManager.h"
#include "menu/UIScreen.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/MathUtil.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/prefs/PreferenceStore.h"
#include "profile/GameConfiguration.h"
#include "scenes/content/GameContent.h"
#include "scenes/menu/MenuBuild.h"
#include "scenes/visual/WeaponModel.h"

#include <system_error>

namespace strike::menu_scene {

namespace {

using gameplay_scene::buildWeaponModel;
using gameplay_scene::WeaponStyle;
using gameplay_scene::weaponStyleOf;

// Where the models stand, in front of the camera at the origin (+z forward).
constexpr glm::vec3 kHeroSpot{0.62f, -0.02f, 1.8f};
constexpr glm::vec3 kShowcaseSpot{-0.06f, 0.08f, 1.6f};
constexpr float kHeroScale = 1.2f;

// Showcase models at a size that fills the showcase frame: small arms larger, long guns smaller.
float showcaseScale(WeaponStyle style) {
    switch (style) {
    case WeaponStyle::Pistol:
    case WeaponStyle::Knife:
    case WeaponStyle::Grenade:
    case WeaponStyle::FlashBang:
        return 2.4f;
    case WeaponStyle::Smg:
        return 1.5f;
    case WeaponStyle::Rifle:
    case WeaponStyle::Shotgun:
        return 1.2f;
    case WeaponStyle::Sniper:
    case WeaponStyle::Lmg:
        return 1.05f;
    }
    return 1.2f;
}

std::shared_ptr<AudioClip> music(const MenuBuild& b) {
    if (b.contentDir.empty()) return nullptr;
    const std::filesystem::path path = b.contentDir / "sounds" / "menu_music.wav";
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::info("buildMenuScene: no sound file ", path.string(), "; the menu has no music");
        return nullptr;
    }
    return AudioClip::load(path.string());
}

// The screen built under the root for `type` (the manager registers it only when it wakes).
UIScreen* screenOf(MenuBuild& b, UIScreenType type) {
    Transform* t = b.root.find(screenTypeName(type));
    return t ? t->gameObject().getComponent<UIScreen>() : nullptr;
}

// A low round stand under a model, lit like the model.
void stand(Scene& scene, Transform& parent, glm::vec3 at) {
    GameObject& o = scene.createObject("Stand", &parent);
    o.transform().setLocalPosition(at + glm::vec3(0.f, -0.24f, 0.f));
    o.addComponent<MeshRenderer>(MeshShape::Cylinder, glm::vec3(0.7f, 0.04f, 0.7f),
                                 glm::vec4(0.2f, 0.22f, 0.26f, 1.f));
    GameObject& rim = scene.createObject("Rim", &o.transform());
    MeshRenderer& glow =
        rim.addComponent<MeshRenderer>(MeshShape::Cylinder, glm::vec3(0.73f, 0.015f, 0.73f),
                                       glm::vec4(1.f, 0.72f, 0.18f, 1.f), glm::vec3(0.f, -0.03f, 0.f));
    glow.unlit = true;
}

// A model lying sideways (barrel to the right) under `turntable`.
void model(Scene& scene, Transform& turntable, std::string name, WeaponStyle style, bool silenced,
           float scale) {
    GameObject& holder = scene.createObject(std::move(name), &turntable);
    holder.transform().setLocalRotation(math::fromEuler({0.f, 90.f, 0.f}));
    holder.transform().setLocalScale(glm::vec3(scale));
    buildWeaponModel(scene, holder.transform(), style, silenced);
}

void buildShowcase(MenuBuild& b) {
    GameObject& showcase = b.scene.createObject("WeaponShowCase");
    stand(b.scene, showcase.transform(), kShowcaseSpot - glm::vec3(0.f, 0.06f, 0.f));
    GameObject& turntable = b.scene.createObject("Turntable", &showcase.transform());
    turntable.transform().setLocalPosition(kShowcaseSpot);
    turntable.transform().setLocalRotation(math::fromEuler({-8.f, 0.f, 0.f}));
    turntable.addComponent<GunRotationcontroller>();
    const int selected = PreferenceStore::current().getInt(GameConfiguration::gameSelectedWeapon, 0);
    if (b.content) {
        for (std::size_t i = 0; i < b.content->weapons.size(); ++i) {
            const WeaponRecord& w = b.content->weapons[i];
            const WeaponStyle style = weaponStyleOf(w);
            model(b.scene, turntable.transform(), w.weaponName, style, w.kit.silenced, showcaseScale(style));
            // Exactly one model shows: the equipped one (the store switches them).
            turntable.transform().child(i)->gameObject().setActive(int(i) == selected ||
                                                                   (selected < 0 && i == 0));
        }
    }
    b.manager.weaponShowCase = &showcase;
    showcase.setActive(false);

    // The weapon selection turns the showcase on as it shows and off as it hides.
    if (UIScreen* screen = screenOf(b, UIScreenType::WeaponSelection)) {
        Ref<UIManager> manager = &b.manager;
        screen->OnShow.addPersistentListener([manager] {
            if (UIManager* m = manager.get()) {
                m->SetWeaponSelection(true);
                if (FadeInOut* panel = m->wsFade.get()) panel->SetAlpha(1.f, 0.15f);
            }
        });
        screen->OnHide.addPersistentListener([manager] {
            if (UIManager* m = manager.get()) {
                m->SetWeaponSelection(false);
                if (FadeInOut* panel = m->wsFade.get()) panel->SetAlpha(0.f, 0.15f);
            }
        });
    }
}

// The main menu's rifle: shown with the main menu, hidden behind the other screens.
void buildHero(MenuBuild& b) {
    GameObject& hero = b.scene.createObject("MenuHero");
    stand(b.scene, hero.transform(), kHeroSpot);
    GameObject& turntable = b.scene.createObject("Turntable", &hero.transform());
    turntable.transform().setLocalPosition(kHeroSpot);
    turntable.transform().setLocalRotation(math::fromEuler({-10.f, 20.f, 0.f}));
    turntable.addComponent<Rotate>(Rotate::Axis::Y_axis, 0.4f);
    model(b.scene, turntable.transform(), "Rifle", WeaponStyle::Rifle, false, kHeroScale);
    if (UIScreen* screen = screenOf(b, UIScreenType::MainMenu)) {
        Ref<GameObject> shown = &hero;
        screen->OnShow.addPersistentListener([shown] {
            if (GameObject* o = shown.get()) o->setActive(true);
        });
        screen->OnHide.addPersistentListener([shown] {
            if (GameObject* o = shown.get()) o->setActive(false);
        });
    }
}

} // namespace

void buildMenuView(MenuBuild& b) {
    RenderSettings& light = RenderSettings::of(b.scene);
    // A key light from behind the camera, high and to the left, so the models' near sides show.
    light.sunDirection = {0.35f, -0.55f, 0.75f};
    light.sunColor = {1.35f, 1.28f, 1.18f};
    light.ambientColor = {0.46f, 0.5f, 0.58f};
    light.skyColor = {0.07f, 0.09f, 0.12f};
    light.fog = false;

    GameObject& eye = b.scene.createObject("Main Camera");
    eye.setTag("MainCamera");
    Camera& camera = eye.addComponent<Camera>();
    camera.fieldOfView = 50.f;
    camera.nearClip = 0.05f;
    camera.farClip = 50.f;
    eye.addComponent<AudioListener>();
    AudioSource& tune = eye.addComponent<AudioSource>(music(b));
    tune.setLoop(true);
    tune.setVolume(0.6f);
    tune.setPlayOnAwake(true);
    // The settings' sound switch mutes this source.
    tune.setMute(GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameSoundKey) != 0);

    buildHero(b);
    buildShowcase(b);
}

} // namespace strike::menu_scene
