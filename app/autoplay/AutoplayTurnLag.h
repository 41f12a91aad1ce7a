#pragma once
// AutoplayTurnLag: the aim drags the bot has sent that the kit look has not turned by yet. A drag
// reaches the look a frame or two after it is sent, so an aim that only looked at the current
// error would send the same correction again and overshoot. The bot records what it sent each
// frame and what the look turned; the planner takes the rest (pending) off its aim error.
//
// What the look turns is taken off the oldest sends first, per axis. A send the look never shows
// (a drag cut short when the finger lifts at the area's edge) is dropped after kFrames frames.
// Degrees: x yaw (right positive), y pitch (up positive), as the planner's turn.

#include <array>
#include <glm/vec2.hpp>

namespace strike {

class AutoplayTurnLag {
public:
    static constexpr int kFrames = 4;

    // The look turned by `degrees` this frame: take it off the sends that wait for it.
    void shown(glm::vec2 degrees);
    // The aim finger moved by `degrees` of turn this frame; the oldest send is dropped.
    void sent(glm::vec2 degrees);
    // Sent and not yet shown.
    glm::vec2 pending() const;
    void clear();

private:
    std::array<glm::vec2, kFrames> sends_{}; // a ring: next_ is the oldest
    int next_ = 0;
};

} // namespace strike
