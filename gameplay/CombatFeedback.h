#pragma once
// CombatFeedback: what the HUD shows of a fight. On the in-mission HUD layer, so it runs while
// the HUD is shown.
//   - A hit on the player lights the screen edge toward the shooter (the top edge for a shooter
//     in front, the bottom for one behind, the sides between), fading over kFlashSeconds; the
//     lower the health, the stronger. A hit with no known shooter lights every edge.
//   - At kLowHealth hit points or fewer the low-health warning pulses.
//   - A hit of the player's on a character shows a marker on the crosshair for kMarkerSeconds:
//     the body marker, or the head marker for a head shot.
// Scaled time: a pause holds the picture as it is.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <glm/vec4.hpp>

namespace strike {

class GameObject;
class Image;
class KitPlayer;
class Text;
class Transform;

class CombatFeedback final : public Component {
public:
    static constexpr float kFlashSeconds = 0.8f;
    static constexpr float kMarkerSeconds = 0.25f;
    static constexpr float kLowHealth = 30.f;
    // Edge alpha at full health and the extra it gains as health runs out.
    static constexpr float kFlashBase = 0.45f, kFlashByWound = 0.5f;

    enum Edge { Front, Right, Behind, Left }; // the top, right, bottom and left screen edges

    CombatFeedback() = default;
    CombatFeedback(const CombatFeedback& other) = default;

    // --- set by the builder ---
    Ref<KitPlayer> player;
    Ref<Transform> eye; // where the shooter's direction is seen from; empty: the player's camera
    std::array<Ref<Image>, 4> edges;
    Ref<GameObject> bodyMarker, headMarker;
    Ref<Text> lowHealthWarning; // its parent strip is shown while health is low, its alpha pulsing
    glm::vec4 flashColour{0.9f, 0.05f, 0.05f, 1.f};

    // The player's shot struck a character (`head`: a head location).
    void showHit(bool head);

    // The alpha the edge shows now (0 when dark).
    float edgeAlpha(Edge edge) const { return alpha_[edge]; }

protected:
    void update() override;

private:
    void noticeDamage(const KitPlayer& p, float now);
    void showFlash(float now);
    void showMarkers(float now);
    void showLowHealth(const KitPlayer& p, float now);

    float seenDamageTime_ = -1e9f;
    float flashStart_ = -1e9f;
    float flashStrength_ = 0.f;
    std::array<float, 4> weights_{};
    std::array<float, 4> alpha_{};
    float markerStart_ = -1e9f;
    bool markerHead_ = false;
    bool primed_ = false; // the damage time at start is not a new hit
};

} // namespace strike
