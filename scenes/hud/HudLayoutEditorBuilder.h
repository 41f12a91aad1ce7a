#pragma once
// The HUD layout editor's screen: its own canvas above everything else of the scene (the menu's
// screens or the mission's HUD), built closed. The board covers the screen and takes the touches;
// on it the picture of the touch controls (the HUD builder's own widgets, nothing pressable), the
// frame and the resize handle of the selected control; over it the toolbar with the message line
// and the Cancel, Reset and Save buttons, in the middle of the screen, which the HUD keeps clear
// (the editor moves it off any control the player drops there).

namespace strike {

class HudLayoutEditor;
class Scene;
struct HudBuildOptions;

// `look`: the pictures and gun labels the picture's controls show (actions are not used).
HudLayoutEditor& buildHudLayoutEditor(Scene& scene, const HudBuildOptions& look);

} // namespace strike
