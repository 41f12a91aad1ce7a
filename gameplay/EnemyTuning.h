#pragma once
// EnemyTuning: how hard a level's enemies are, on top of their template. Each spawned enemy's
// numbers are scaled once when it is cloned; its behaviour does not change. Early levels give
// a new player slower, less accurate enemies that notice them later; later levels tighten them.

namespace strike {

class GameObject;

struct EnemyTuning {
    float spreadScale = 1.f;   // [0.1, 10] × the gun's aim scatter (a larger spread misses more)
    float reactionScale = 1.f; // [0.1, 10] × the wind-up before each burst (delayShootTime)
    float rangeScale = 1.f;    // [0.1, 10] × the detection, hearing and shooting ranges

    bool isDefault() const { return spreadScale == 1.f && reactionScale == 1.f && rangeScale == 1.f; }
    // Scales the AI and the gun of a freshly cloned enemy.
    void applyTo(GameObject& enemy) const;
};

} // namespace strike
