#pragma once
// PopupInEffects: the screen edge a sliding popup comes in from. It starts one canvas width or
// height beyond that edge and slides to its place.

namespace strike {

enum class PopupInEffects { Left = 0, Right = 1, Top = 2, Bottom = 3 };

} // namespace strike
