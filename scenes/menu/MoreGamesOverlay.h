#pragma once
// The more-games overlay: a full-screen layer with a dimmed backdrop and a centred panel holding
// the promoted game's name, its picture (which also acts as the get-it button), a get-it button
// and a close button, driven by the DynamicMissionScreen on the layer's object. It starts hidden
// (its CanvasGroup at alpha 0, letting touches through) with get-it disabled, and shows itself
// once the picture has arrived.

#include <string>

namespace strike {

class DynamicMissionScreen;
class Scene;
class Transform;
struct MoreGamesAddresses;

// Builds the overlay as the last child of `uiRoot` (a Canvas or a full-screen object under one),
// so it draws above everything already there, e.g. the menu's screens.
DynamicMissionScreen& buildMoreGamesOverlay(Scene& scene, Transform& uiRoot,
                                            const MoreGamesAddresses& addresses);

} // namespace strike
