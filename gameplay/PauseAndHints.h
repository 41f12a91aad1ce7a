#pragma once
// PauseAndHints: the pause menu, the level's hint, and the scripted moment that takes control
// away from the player. The pause menu, the hint offer and the hint details stop the clock (the
// offer hides the HUD, so a player looking at it could neither shoot nor run); closing them
// starts it again unless the mission ended on a frozen screen (game over, hostages reached).
// Only a mission in play pauses or offers a hint, so a menu never thaws a frozen end screen.

namespace strike {

class GameController;

class PauseAndHints {
public:
    // `playing`: the mission has not ended. `endedFrozen`: it ended on a frozen screen.
    void showHintMenu(GameController& gc, bool playing);
    void showHintOnClick(GameController& gc, bool playing);
    void hintGotItOnClick(GameController& gc, bool playing, bool endedFrozen);
    void takePlayerInput(GameController& gc);
    void pauseGameOnClick(GameController& gc, bool playing);
    void resumeGameOnclick(GameController& gc, bool endedFrozen);
};

} // namespace strike
