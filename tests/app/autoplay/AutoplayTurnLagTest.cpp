/*
 * Checks the account of turns that the finger has sent but the look has not shown yet. Each case
 * plays a list of frames into a fresh AutoplayTurnLag and compares what is still pending, with x
 * and y counted separately.
 */
#include "app/autoplay/AutoplayTurnLag.h"

#include <gtest/gtest.h>
#include <vector>

namespace strike::test {
namespace {

// One frame as the bot runs it: what the look turned, then what the finger sent.
struct Frame {
    glm::vec2 shown{0.f};
    glm::vec2 sent{0.f};
};

TEST(AutoplayTurnLag, PendingIsWhatWasSentLessWhatTheLookShowed) {
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        glm::vec2 pending;
    };
    // Sends of 3 and then 4 with 5 shown use up the 3 and 2 of the 4, leaving 2. With 4 and then
    // -1 sent, a shown -1 passes over the waiting 4 and settles only the send in its own
    // direction. In the last row the 6 is never shown and is gone by the fifth frame, leaving just
    // the new 1.
    const Case cases[] = {
        {"a send waits for the look", {{{0.f, 0.f}, {5.f, -2.f}}}, {5.f, -2.f}},
        {"shown two frames later",
         {{{0.f, 0.f}, {5.f, -2.f}}, {{0.f, 0.f}, {0.f, 0.f}}, {{5.f, -2.f}, {0.f, 0.f}}},
         {0.f, 0.f}},
        {"the oldest send drains first",
         {{{0.f, 0.f}, {3.f, 0.f}}, {{0.f, 0.f}, {4.f, 0.f}}, {{5.f, 0.f}, {0.f, 0.f}}},
         {2.f, 0.f}},
        {"the axes drain apart", {{{0.f, 0.f}, {3.f, 1.f}}, {{0.f, 1.f}, {0.f, 0.f}}}, {3.f, 0.f}},
        {"a turn the other way drains nothing",
         {{{0.f, 0.f}, {3.f, 0.f}}, {{-2.f, 0.f}, {0.f, 0.f}}},
         {3.f, 0.f}},
        {"more shown than sent leaves nothing below zero",
         {{{0.f, 0.f}, {2.f, 0.f}}, {{6.f, 0.f}, {0.f, 0.f}}},
         {0.f, 0.f}},
        {"opposite sends each wait",
         {{{0.f, 0.f}, {4.f, 0.f}}, {{0.f, 0.f}, {-1.f, 0.f}}, {{-1.f, 0.f}, {0.f, 0.f}}},
         {4.f, 0.f}},
        {"a send never shown is dropped",
         {{{0.f, 0.f}, {6.f, 0.f}},
          {{0.f, 0.f}, {0.f, 0.f}},
          {{0.f, 0.f}, {0.f, 0.f}},
          {{0.f, 0.f}, {0.f, 0.f}},
          {{0.f, 0.f}, {1.f, 0.f}}},
         {1.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoplayTurnLag lag;
        // The order matters: the look is reported before the frame's new send, so a send can be
        // settled by a later frame at the earliest.
        for (const Frame& f : c.frames) {
            lag.shown(f.shown);
            lag.sent(f.sent);
        }
        EXPECT_FLOAT_EQ(lag.pending().x, c.pending.x);
        EXPECT_FLOAT_EQ(lag.pending().y, c.pending.y);
    }
}

TEST(AutoplayTurnLag, ClearForgetsEverySend) {
    AutoplayTurnLag lag;
    lag.sent({3.f, 1.f});
    lag.sent({2.f, 0.f});
    lag.clear();
    EXPECT_EQ(lag.pending(), glm::vec2(0.f));
    // A send after clear counts from zero; had the earlier 3 and 2 survived, x would be 6.
    lag.sent({1.f, 0.f});
    EXPECT_EQ(lag.pending(), glm::vec2(1.f, 0.f));
}

} // namespace
} // namespace strike::test
