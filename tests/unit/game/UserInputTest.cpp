/*
 * Checks how raw touch and mouse events turn into start, move, still and end gestures, and how a
 * HUD button under the pointer holds them back. Events are queued on the engine's Input, Poll runs
 * one frame and then asks UserInput once, and the recorder handlers turn each gesture into text
 * such as "move@130,260". UserInput keeps state between polls, so the order of polls within a test
 * matters as much as the events themselves.
 */
#include "game/flow/UserInput.h"

#include "../engine/ui/UIFixture.h"

#include <string>
#include <vector>

using namespace engine;
using salon::UserInput;

namespace
{
// A HUD button at the centre of the screen (screen px 440..640 x 860..1060) and a recorder of gestures.
class UserInputTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        Canvas* canvas = MakeCanvas();
        MakeImage("hudButton", canvas->transform, {0, 0}, {200, 200});
    }

    UserInput MakeInput(bool withStationary = true)
    {
        // Builds a handler that appends its kind and position to `calls`. Coordinates are cut to
        // whole pixels, so 100.5 is recorded as 100. The handlers hold `this`, so the UserInput
        // must not outlive the fixture.
        auto record = [this](const char* kind)
        {
            return [this, kind](Vector2 p)
            {
                calls.push_back(std::string(kind) + "@" + std::to_string(static_cast<int>(p.x)) + "," +
                                std::to_string(static_cast<int>(p.y)));
            };
        };
        // The stationary handler is third of four, before the end handler; the shorter form leaves
        // it out altogether.
        if (withStationary) return UserInput(record("start"), record("move"), record("still"), record("end"));
        return UserInput(record("start"), record("move"), record("end"));
    }
    // One frame of input, then one poll (the level controller polls in its Update).
    std::vector<std::string> Poll(UserInput& input)
    {
        // The step comes first so that queued events become the current input; clearing afterwards
        // leaves only the gestures of this one poll in the result.
        Step();
        calls.clear();
        input.UserControl();
        return calls;
    }

    std::vector<std::string> calls;
    using Calls = std::vector<std::string>;
};
} // namespace

TEST_F(UserInputTest, FirstTouchPhasesBecomeOneGesturePerPoll)
{
    UserInput input = MakeInput();
    Input::QueueTouch(1, TouchEvent::Down, 100, 200);
    EXPECT_EQ(Poll(input), Calls{"start@100,200"});
    EXPECT_EQ(Poll(input), Calls{"still@100,200"});
    Input::QueueTouch(1, TouchEvent::Move, 130, 260);
    EXPECT_EQ(Poll(input), Calls{"move@130,260"});
    // The finger lifts slightly away from its last move, which shows that the end carries the lift
    // position and not the remembered one.
    Input::QueueTouch(1, TouchEvent::Up, 131, 262);
    EXPECT_EQ(Poll(input), Calls{"end@131,262"});
    EXPECT_EQ(Poll(input), Calls{});
}

TEST_F(UserInputTest, CancelledTouchSendsNoEnd)
{
    UserInput input = MakeInput();
    Input::QueueTouch(1, TouchEvent::Down, 100, 200);
    Poll(input);
    // Cancel closes the touch without any handler being called, so code that relies on an end
    // gesture does not hear of it.
    Input::QueueTouch(1, TouchEvent::Cancel, 100, 200);
    EXPECT_EQ(Poll(input), Calls{});
}

TEST_F(UserInputTest, TouchOverTheHudIsHeldBackUntilItSlidesOff)
{
    UserInput input = MakeInput();
    Input::QueueTouch(1, TouchEvent::Down, 540, 960);
    EXPECT_EQ(Poll(input), Calls{});
    // 560,980 is still inside the button's 440..640 by 860..1060; the later x of 300 is left of
    // 440 and so off it.
    Input::QueueTouch(1, TouchEvent::Move, 560, 980);
    EXPECT_EQ(Poll(input), Calls{});
    // Off the button: it arrives as a move, without a start.
    Input::QueueTouch(1, TouchEvent::Move, 300, 980);
    EXPECT_EQ(Poll(input), Calls{"move@300,980"});
}

TEST_F(UserInputTest, OnlyTheFirstFingerIsFollowed)
{
    UserInput input = MakeInput();
    Input::QueueTouch(1, TouchEvent::Down, 100, 200);
    Poll(input);
    // Finger 2 goes down, moves and lifts while finger 1 rests, and none of it shows: the polls
    // keep reporting finger 1 as still.
    Input::QueueTouch(2, TouchEvent::Down, 700, 300);
    Input::QueueTouch(2, TouchEvent::Move, 720, 320);
    EXPECT_EQ(Poll(input), Calls{"still@100,200"});
    Input::QueueTouch(2, TouchEvent::Up, 720, 320);
    EXPECT_EQ(Poll(input), Calls{"still@100,200"});
}

TEST_F(UserInputTest, MousePressSendsStartThenStillOrMoveEveryPoll)
{
    UserInput input = MakeInput();
    Input::QueueMouseMove(100, 200);
    Poll(input); // hover: nothing, but the position is remembered
    Input::QueueMouseButton(0, true);
    // Unlike a touch, a mouse press gives start and still in the same poll, because the pointer
    // has not moved since the hover. The extra parentheses keep the comma inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(Poll(input), (Calls{"start@100,200", "still@100,200"}));
    EXPECT_EQ(Poll(input), Calls{"still@100,200"});
    Input::QueueMouseMove(150, 200);
    EXPECT_EQ(Poll(input), Calls{"move@150,200"});
    Input::QueueMouseButton(0, false);
    EXPECT_EQ(Poll(input), Calls{"end@150,200"});
    EXPECT_EQ(Poll(input), Calls{});
}

TEST_F(UserInputTest, MouseJitterBelowOnePixelCountsAsStill)
{
    struct Case
    {
        float dx;
        const char* expected;
    };
    // The limit lies at exactly one pixel: 0.99 is still, 1.0 is already a move.
    for (Case c : {Case{0.5f, "still"}, Case{0.99f, "still"}, Case{1.0f, "move"}, Case{3.0f, "move"}})
    {
        UserInput input = MakeInput();
        Input::QueueMouseMove(100, 200);
        Input::QueueMouseButton(0, true);
        Poll(input);
        Input::QueueMouseMove(100 + c.dx, 200);
        Calls got = Poll(input);
        ASSERT_EQ(got.size(), 1u) << c.dx;
        // Only the kind before '@' is compared, since whole-pixel recording would show 100.5 and
        // 100.99 both as 100.
        EXPECT_EQ(got[0].substr(0, got[0].find('@')), c.expected) << "a move of " << c.dx << " px";
        // The button state lives in Input, not in the new UserInput of each round, so it has to be
        // released and polled before the next press can count as one.
        Input::QueueMouseButton(0, false);
        Poll(input);
    }
}

TEST_F(UserInputTest, MouseReleaseOverTheHudKeepsThePressGoing)
{
    UserInput input = MakeInput();
    Input::QueueMouseMove(100, 200);
    Input::QueueMouseButton(0, true);
    Poll(input);
    // Held over the button: nothing at all; released there: no end, `moving` stays set.
    Input::QueueMouseMove(540, 960);
    EXPECT_EQ(Poll(input), Calls{});
    Input::QueueMouseButton(0, false);
    EXPECT_EQ(Poll(input), Calls{});
    // The end gesture is what the release over the HUD leaves out, so `moving` carries over and
    // the next press is taken as a continuation: it reports a move to 300,300 instead of a start.
    EXPECT_TRUE(input.moving);
    // The next press away from the HUD sends no start.
    Input::QueueMouseMove(300, 300);
    Input::QueueMouseButton(0, true);
    EXPECT_EQ(Poll(input), Calls{"move@300,300"});
}

TEST_F(UserInputTest, AbsentStationaryHandlerIsSkipped)
{
    UserInput input = MakeInput(false);
    Input::QueueTouch(1, TouchEvent::Down, 100, 200);
    EXPECT_EQ(Poll(input), Calls{"start@100,200"});
    // A resting finger is where the still gesture would come; with no handler for it the poll
    // stays silent.
    EXPECT_EQ(Poll(input), Calls{});
}
