/*
 * Turns every enemy record of the content into one template object whose AI, health and gun start
 * disabled. buildEnemyTemplates first makes sure the scene itself has a roster, then passes each
 * record to buildEnemyTemplate, which creates the object in the scene's template scene. There the
 * model is built before the other parts, because its muzzle, flash, sound source and transform are
 * handed to the AI, health and gun. Health and gun also point at the AI on the same object, so the
 * AI has to be added before them.
 */
#include "scenes/enemies/EnemyTemplates.h"

#include "gameplay/AI.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitNpcGun.h"
#include "platform/kit/KitNpcHealth.h"
#include "platform/kit/KitNpcRoster.h"
#include "platform/nav/NavMeshAgent.h"
#include "scenes/common/MissionAudio.h"
#include "scenes/content/GameContent.h"
#include "scenes/enemies/EnemyAnimator.h"
#include "scenes/enemies/EnemyModel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace strike::gameplay_scene {

namespace {

// The same for every enemy; speed, radius and height come from the record instead.
constexpr float kEnemyAgentAcceleration = 60.f;
constexpr float kEnemyShotRange = 200.f; // world units a soldier's bullet reaches
// Sounds that have no record field yet: the soldier's shot and the dog's bite.
constexpr std::string_view kEnemyShotFile = "sounds/enemy_shot.wav";
constexpr std::string_view kDogBiteFile = "sounds/dog_bite.wav";

// Every type other than Dog counts as Soldier. The AI type and the choice of model use the same
// test, so a new type has to be added in all three places to keep tag, behaviour and body in step.
const char* enemyTypeTag(EnemyTemplateRecord::Type type) {
    return type == EnemyTemplateRecord::Type::Dog ? "Dog" : "Soldier";
}

// Clips named in a record: <contentDir>/sounds/<name>.wav; missing files are left out (logged).
std::vector<std::shared_ptr<AudioClip>> loadEnemyClips(const std::filesystem::path& contentDir,
                                                       const std::vector<std::string>& names) {
    // The result can be shorter than the list of names, or empty: three names with one missing
    // file give two clips, so a clip's index need not match its name's index in the record.
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const std::string& name : names)
        if (std::shared_ptr<AudioClip> clip = loadSound(contentDir, "sounds/" + name + ".wav"))
            clips.push_back(clip);
    return clips;
}

// The kill report: through the live mission, so a template never holds a pointer into a scene.
void reportEnemyKilled(Transform& enemy) {
    // Both pointers are looked up at the moment of death and either may be null, for instance when
    // the controller exists but has no level; the kill is then logged and not counted.
    GameController* gc = GameController::instance.get();
    LevelController* level = gc ? gc->level.get() : nullptr;
    if (level)
        level->EnemyKilled(enemy);
    else
        Log::warning("KitNpcHealth: '", enemy.gameObject().name(),
                     "' died with no running mission to report to");
}

void configureEnemyAI(AI& ai, const EnemyTemplateRecord& r, Transform& model,
                      const std::filesystem::path& contentDir) {
    ai.enemyType = r.enemyType == EnemyTemplateRecord::Type::Dog ? EnemyType::Dog : EnemyType::Soldier;
    ai.randomSpawnChance = r.randomSpawnChance;
    ai.factionNum = r.factionNum;
    ai.eyeHeight = r.eyeHeight;
    ai.sneakRangeMod = r.sneakRangeMod;
    ai.ignoreFriendlyFire = r.ignoreFriendlyFire;
    ai.runSpeed = r.runSpeed;
    ai.walkSpeed = r.walkSpeed;
    ai.pickNextDestDist = r.pickNextDestDist;
    ai.shootRange = r.shootRange;
    ai.attackRange = r.attackRange;
    ai.listenRange = r.listenRange;
    ai.delayShootTime = r.delayShootTime;
    ai.shotDuration = r.shotDuration;
    ai.tauntSnds = loadEnemyClips(contentDir, r.tauntSounds);
    ai.alertSnds = loadEnemyClips(contentDir, r.alertSounds);
    ai.footSteps = loadEnemyClips(contentDir, r.footstepSounds);
    ai.tauntDelay = r.tauntDelay;
    ai.tauntChance = r.tauntChance;
    ai.tauntVol = r.tauntVol;
    ai.alertVol = r.alertVol;
    ai.vocalVol = r.vocalVol;
    ai.footStepVol = r.footStepVol;
    ai.walkStepTime = r.walkStepTime;
    ai.runStepTime = r.runStepTime;
    ai.idleYaw = r.idleYaw;
    ai.movingYaw = r.movingYaw;
    // This is the Model child, the object that carries the Animator, and not the template's root.
    ai.objectWithAnims = &model;
}

void configureEnemyGun(KitNpcGun& gun, const EnemyTemplateRecord& r, const EnemyModelParts& parts,
                       const std::filesystem::path& contentDir) {
    gun.damage = r.damage;
    // A record with a burst of 0 or less still fires one shot per burst.
    gun.burstLength = std::max(1, r.burstLength);
    // A rate of 4 shots per second becomes 0.25 seconds per shot. A rate of 0 or below becomes 0,
    // which also avoids dividing by zero.
    gun.fireRate = r.fireRate > 0.f ? 1.f / r.fireRate : 0.f; // shots per second → seconds per shot
    gun.spread = r.spread;
    gun.range = kEnemyShotRange;
    // A melee enemy strikes at the same shootRange its AI was given, so changing that record value
    // moves both together. For the others 0 marks the gun as not melee.
    gun.meleeRange = r.melee ? r.shootRange : 0.f;
    gun.muzzle = parts.muzzle;
    gun.muzzleFlash = parts.muzzleFlash;
    gun.shotSource = parts.shotSource;
    // The sound follows the record's melee flag and not its enemy type, so a soldier marked as
    // melee would get the bite sound.
    gun.shotClip = loadSound(contentDir, r.melee ? kDogBiteFile : kEnemyShotFile);
}

// One template object from its record.
GameObject& buildEnemyTemplate(Scene& templates, const EnemyTemplateRecord& r,
                               const std::filesystem::path& contentDir) {
    GameObject& root = templates.createObject(r.name);
    root.setTag(enemyTypeTag(r.enemyType));
    root.setLayer(KitLayers::kEnemy);
    const EnemyModelParts parts = r.enemyType == EnemyTemplateRecord::Type::Dog
                                      ? buildDogModel(templates, root, r)
                                      : buildSoldierModel(templates, root, r);
    // The animator goes on the model and not on the root, since the model's transform is what the
    // AI receives as its animated object.
    parts.model->addComponent<Animator>(buildEnemyAnimator(r));

    NavMeshAgent& agent = root.addComponent<NavMeshAgent>();
    agent.setRadius(r.bodyRadius);
    agent.setHeight(r.bodyHeight);
    // The agent starts at the run speed; the walk speed is handed to the AI alone.
    agent.setSpeed(r.runSpeed);
    agent.setAcceleration(kEnemyAgentAcceleration);

    AI& ai = root.addComponent<AI>();
    configureEnemyAI(ai, r, parts.model->transform(), contentDir);
    KitNpcHealth& health = root.addComponent<KitNpcHealth>();
    health.hitPoints = r.hitPoints;
    // Faction 1 is the friendly side; any other number, 0 included, leaves the enemy hostile.
    health.friendly = r.factionNum == 1;
    health.killReport = reportEnemyKilled;
    health.model = &parts.model->transform();
    health.character = &ai;
    KitNpcGun& gun = root.addComponent<KitNpcGun>();
    configureEnemyGun(gun, r, parts, contentDir);
    gun.character = &ai;
    // Enabled by SetMyReady once the spawner has handed its values over.
    ai.setEnabled(false);
    health.setEnabled(false);
    gun.setEnabled(false);
    return root;
}

// The scene's "NPC Manager" with its roster.
KitNpcRoster& buildNpcRoster(Scene& scene) {
    // The search includes inactive objects, so a switched-off manager is reused instead of gaining
    // a second object of the same name.
    GameObject* manager = scene.findIncludingInactive(KitNpcRoster::kObjectName);
    if (!manager) manager = &scene.createObject(KitNpcRoster::kObjectName);
    // An existing roster is returned as it is, so building the templates again in one scene does
    // not add another.
    if (KitNpcRoster* roster = manager->getComponent<KitNpcRoster>()) return *roster;
    return manager->addComponent<KitNpcRoster>();
}

} // namespace

std::vector<GameObject*> buildEnemyTemplates(Scene& scene, const GameContent& content,
                                             const std::filesystem::path& contentDir) {
    buildNpcRoster(scene);
    std::vector<GameObject*> built;
    for (const EnemyTemplateRecord& record : content.enemies)
        built.push_back(&buildEnemyTemplate(scene.templates(), record, contentDir));
    // An empty list is still returned to the caller, and the roster made above stays in the scene.
    if (built.empty())
        Log::warning("buildEnemyTemplates: the content has no enemy templates; no enemy can spawn");
    return built;
}

} // namespace strike::gameplay_scene
