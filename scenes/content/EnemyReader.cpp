/*
 * Reads the enemy templates of enemies.json and checks them in three rounds: single fields against
 * their own bounds, the fields of one template against each other, and the names across the whole
 * list. The later rounds wait for usable values: related fields are compared only when the
 * template gave no errors, and names only when the list was read. One error list, passed down with
 * the JSON path of the value being read, collects the results.
 */
#include "scenes/content/EnemyReader.h"

#include "scenes/content/JsonObjectReader.h"

#include <algorithm>
#include <array>

namespace strike {
namespace {

// checkTemplateNames reports each of these that is missing. The comparison is exact, so "soldier"
// does not count as "Soldier".
constexpr std::array<std::string_view, 2> kRequiredTemplates = {"Soldier", "Dog"};
const Bounds kUnit = between(0.0, 1.0);

void readAnimator(JsonObjectReader& r, EnemyTemplateRecord::Animator& a) {
    r.readString("idle", Need::Optional, a.idle, true);
    r.readString("walk", Need::Optional, a.walk, true);
    r.readString("run", Need::Optional, a.run, true);
    r.readString("shoot", Need::Optional, a.shoot, true);
    r.readString("attackTrigger", Need::Optional, a.attackTrigger, true);
}

void readBodyAndMovement(JsonObjectReader& r, EnemyTemplateRecord& e) {
    r.readFloat("hitPoints", Need::Required, e.hitPoints, kPositive);
    r.readFloat("bodyRadius", Need::Optional, e.bodyRadius, kBodyRadius);
    r.readFloat("bodyHeight", Need::Optional, e.bodyHeight, kBodyHeight);
    // Shares the bounds of bodyHeight here; that the eyes are not above this body's own height is
    // left to checkTemplate.
    r.readFloat("eyeHeight", Need::Required, e.eyeHeight, kBodyHeight);
    r.readInt("factionNum", Need::Optional, e.factionNum, between(1, 3));
    r.readFloat("randomSpawnChance", Need::Optional, e.randomSpawnChance, kUnit);
    r.readBool("ignoreFriendlyFire", Need::Optional, e.ignoreFriendlyFire);
    r.readFloat("runSpeed", Need::Required, e.runSpeed, kSpeed);
    r.readFloat("walkSpeed", Need::Required, e.walkSpeed, kSpeed);
    r.readFloat("pickNextDestDist", Need::Optional, e.pickNextDestDist, kPositiveDistance);
}

void readCombat(JsonObjectReader& r, EnemyTemplateRecord& e) {
    r.readFloat("shootRange", Need::Required, e.shootRange, kPositiveDistance);
    r.readFloat("attackRange", Need::Required, e.attackRange, kPositiveDistance);
    r.readFloat("listenRange", Need::Optional, e.listenRange, kLevelDistance);
    r.readFloat("sneakRangeMod", Need::Optional, e.sneakRangeMod, kUnit);
    r.readFloat("delayShootTime", Need::Optional, e.delayShootTime, kNonNegative);
    r.readFloat("shotDuration", Need::Optional, e.shotDuration, kNonNegative);
    r.readFloat("damage", Need::Required, e.damage, kNonNegative);
    r.readInt("burstLength", Need::Required, e.burstLength, atLeast(1));
    r.readFloat("fireRate", Need::Required, e.fireRate, kPositive);
    r.readFloat("spread", Need::Optional, e.spread, between(0.0, 45.0));
    r.readBool("melee", Need::Optional, e.melee);
}

void readVoice(JsonObjectReader& r, EnemyTemplateRecord& e) {
    r.readStringList("tauntSounds", Need::Optional, e.tauntSounds);
    r.readStringList("alertSounds", Need::Optional, e.alertSounds);
    r.readStringList("footstepSounds", Need::Optional, e.footstepSounds);
    r.readFloat("tauntDelay", Need::Optional, e.tauntDelay, kNonNegative);
    r.readFloat("tauntChance", Need::Optional, e.tauntChance, kUnit);
    r.readFloat("tauntVol", Need::Optional, e.tauntVol, kUnit);
    r.readFloat("alertVol", Need::Optional, e.alertVol, kUnit);
    r.readFloat("vocalVol", Need::Optional, e.vocalVol, kUnit);
    r.readFloat("footStepVol", Need::Optional, e.footStepVol, kUnit);
    r.readFloat("walkStepTime", Need::Optional, e.walkStepTime, kPositive);
    r.readFloat("runStepTime", Need::Optional, e.runStepTime, kPositive);
    // No bounds are given for the two yaws, unlike the other numbers read here.
    r.readFloat("idleYaw", Need::Optional, e.idleYaw);
    r.readFloat("movingYaw", Need::Optional, e.movingYaw);
}

// Values that are only wrong together.
void checkTemplate(FileErrors& errors, const std::string& path, const EnemyTemplateRecord& e) {
    // Equal values pass all three tests. walkSpeed 4 with runSpeed 3 is reported on walkSpeed with
    // the limit 3; with both at 3 nothing is reported.
    if (e.walkSpeed > e.runSpeed)
        errors.report(fieldPath(path, "walkSpeed"), "expected a number of at most " +
                                                        formatNumber(e.runSpeed) + " (runSpeed), found " +
                                                        formatNumber(e.walkSpeed));
    if (e.shootRange > e.attackRange)
        errors.report(fieldPath(path, "shootRange"),
                      "expected a number of at most " + formatNumber(e.attackRange) +
                          " (attackRange), found " + formatNumber(e.shootRange));
    // bodyHeight is optional, so eyeHeight may be compared with the height the record starts with
    // instead of one from the file.
    if (e.eyeHeight > e.bodyHeight)
        errors.report(fieldPath(path, "eyeHeight"), "expected a number of at most " +
                                                        formatNumber(e.bodyHeight) + " (bodyHeight), found " +
                                                        formatNumber(e.eyeHeight));
}

void readTemplate(FileErrors& errors, const Json& value, const std::string& path, EnemyTemplateRecord& e) {
    // errors.total() is not reset for each template, so the count is taken at the start to tell
    // this template's problems from those found earlier. With 2 errors already listed, a template
    // without problems ends at 2 and goes on to checkTemplate.
    const std::size_t before = errors.total();
    JsonObjectReader r(errors, value, path);
    if (!r.isObject()) return;
    r.readString("name", Need::Required, e.name, true);
    r.readEnum("type", Need::Required, enemyTypeNames(), e.enemyType);
    r.readString("model", Need::Required, e.model, true);
    readBodyAndMovement(r, e);
    readCombat(r, e);
    readVoice(r, e);
    // A nested object with its own reader, so its problems are reported under the template's path
    // followed by "animator".
    if (const Json* animator = r.take("animator", Need::Optional, "an object")) {
        JsonObjectReader a(errors, *animator, r.pathOf("animator"));
        if (a.isObject()) {
            readAnimator(a, e.animator);
            a.finish();
        }
    }
    r.finish();
    // Comes after finish() so that whatever it reports counts too. A field that failed to read may
    // not hold the file's value, and comparing it could add a misleading second error.
    if (errors.total() == before) checkTemplate(errors, path, e);
}

void checkTemplateNames(FileErrors& errors, const std::vector<EnemyTemplateRecord>& templates) {
    for (std::size_t i = 0; i < templates.size(); ++i) {
        // A name that did not read is empty; two of those are not repeats of one another.
        if (templates[i].name.empty()) continue;
        for (std::size_t j = 0; j < i; ++j) {
            if (templates[j].name != templates[i].name) continue;
            errors.report(fieldPath(indexPath("templates", i), "name"),
                          "expected a unique template name, found \"" + templates[i].name + "\" again (" +
                              indexPath("templates", j) + " has it)");
            // One report per repeat, against the first holder: the same name at 0, 2 and 4 gives
            // errors for 2 and 4, both naming the template at 0.
            break;
        }
    }
    // none_of is true for an empty list, so a file with no templates is told of both required
    // names.
    const bool allNamed = std::none_of(templates.begin(), templates.end(),
                                       [](const EnemyTemplateRecord& e) { return e.name.empty(); });
    if (!allNamed) return; // a name that did not read may be the one missing
    for (std::string_view required : kRequiredTemplates) {
        const bool found = std::any_of(templates.begin(), templates.end(),
                                       [&](const EnemyTemplateRecord& e) { return e.name == required; });
        if (!found)
            errors.report("templates",
                          "expected a template named \"" + std::string(required) + "\", found none");
    }
}

} // namespace

std::vector<EnemyTemplateRecord> readEnemiesFile(FileErrors& errors, const Json& root) {
    std::vector<EnemyTemplateRecord> templates;
    JsonObjectReader r(errors, root, "");
    if (!r.isObject()) return templates;
    // When readList returns false the names are not checked, so a list that was not read does not
    // also bring errors about absent templates.
    if (r.readList("templates", Need::Required, templates,
                   [&](const Json& v, const std::string& path, EnemyTemplateRecord& e) {
                       readTemplate(errors, v, path, e);
                   }))
        checkTemplateNames(errors, templates);
    r.finish();
    return templates;
}

} // namespace strike
