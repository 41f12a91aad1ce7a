#pragma once
// HUD callbacks that write the name of each call into a list ("reload", "fire down",
// "fire up"), so tests can compare what a button, a key or a pad button set off.

#include "gameplay/HudActions.h"

#include <string>
#include <vector>

namespace strike::test {

inline HudActions recordingHudActions(std::vector<std::string>& calls) {
    auto tap = [&calls](std::string name) { return [&calls, name] { calls.push_back(name); }; };
    auto hold = [&calls](std::string name) {
        return [&calls, name](bool down) { calls.push_back(name + (down ? " down" : " up")); };
    };
    HudActions a;
    a.startMission = tap("startMission");
    a.fire = hold("fire");
    a.selectMainGun = tap("selectMainGun");
    a.selectSecondaryGun = tap("selectSecondaryGun");
    a.selectGrenade = tap("selectGrenade");
    a.selectFlashBang = tap("selectFlashBang");
    a.throwGrenade = hold("throw");
    a.reload = tap("reload");
    a.aim = tap("aim");
    a.crouch = hold("crouch");
    a.jump = hold("jump");
    a.autoShoot = tap("autoShoot");
    a.showHint = tap("showHint");
    a.hintGotIt = tap("hintGotIt");
    a.pause = tap("pause");
    a.resume = tap("resume");
    a.plantBomb = tap("plantBomb");
    a.doubleReward = tap("doubleReward");
    a.walk = hold("walk");
    a.run = hold("run");
    a.nextGrenade = tap("nextGrenade");
    return a;
}

} // namespace strike::test
