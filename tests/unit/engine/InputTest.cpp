/*
 * Checks how queued touch, mouse and key events turn into the state that game code polls. Queue
 * calls change nothing that can be polled until the next Step, which applies them and moves phases
 * and button edges on by one frame. When a press and its release arrive together, the release
 * waits for the following frame, so that a quick tap is not lost. Input is static, so each test
 * installs and resets it after the engine reset and clears it again at the end.
 */
#include "engine/Input.h"

#include "EngineFixture.h"

#include <vector>

using namespace engine;

namespace
{
class InputTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Input::Install();
        Input::Reset();
    }
    // Runs in the reverse order of SetUp: the input state is cleared before the engine below it is
    // reset.
    void TearDown() override
    {
        Input::Reset();
        EngineTest::TearDown();
    }
};
} // namespace

TEST_F(InputTest, TouchGoesBeganStationaryMovedEndedThenDisappears)
{
    Input::QueueTouch(4, TouchEvent::Down, 100, 200);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    // With no new event the finger stays in the list and only its phase changes.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::QueueTouch(4, TouchEvent::Move, 103, 201);
    Input::QueueTouch(4, TouchEvent::Move, 105, 203);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 3)); // the frame's moves add up

    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    // The lifted finger is still listed for one frame, at the place where it was released, so that
    // game code can see the end.
    Input::QueueTouch(4, TouchEvent::Up, 106, 203);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(106, 203));

    // Nothing is queued here; the ended touch goes just because a frame has passed.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, CancelledTouchReportsCanceledOnceThenGoes)
{
    Input::QueueTouch(0, TouchEvent::Down, 10, 10);
    Step();
    Input::QueueTouch(0, TouchEvent::Cancel, 10, 10);
    Step();
    // A cancelled finger gets the same single last frame as a lifted one, told apart by its phase.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapQueuedInOneFrameIsSeenAsBeganThenEnded)
{
    Input::QueueTouch(0, TouchEvent::Down, 50, 60);
    Input::QueueTouch(0, TouchEvent::Move, 55, 60); // rides with the down
    Input::QueueTouch(0, TouchEvent::Up, 57, 60);   // waits a frame
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The move has already been applied, yet the phase is still Began, so the press first shows at
    // 55 and not at 50.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(55, 60));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(57, 60));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingersKeepTheOrderTheyWentDownIn)
{
    // The higher id goes down first, so sorting by id would give the opposite order from the one
    // expected.
    Input::QueueTouch(3, TouchEvent::Down, 1, 1);
    Step();
    Input::QueueTouch(1, TouchEvent::Down, 2, 2);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::QueueTouch(3, TouchEvent::Up, 1, 1);
    // The first frame reports finger 3 as ended and the second removes it. Finger 1 then moves
    // from index 1 to index 0, so code that follows a finger must go by fingerId and not by index.
    Step(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, MouseButtonEdgesLastExactlyOneFrame)
{
    Input::QueueMouseMove(30, 40);
    Input::QueueMouseButton(0, true);
    Step();
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Down is true only in the frame of the press, while the held state stays true until the
    // release.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(1));

    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::QueueMouseButton(0, false);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // In the frame of the release the button already counts as not held.
    EXPECT_FALSE(Input::GetMouseButton(0));

    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, ClickQueuedInOneFrameSpreadsOverTwoFramesWithTheMovesAfterIt)
{
    Input::QueueMouseMove(10, 10);
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
    Input::QueueMouseMove(90, 90); // after the release: must not be seen while the button is down
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 10, 0));
    // The held-back release is applied now, and the move queued after it follows in the same
    // frame, so order is kept across different kinds of event.
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(90, 90, 0));
}

TEST_F(InputTest, KeysReportDownOnceAndHeldUntilReleased)
{
    Input::QueueKey(Key::M, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::M));
    EXPECT_TRUE(Input::GetKey(Key::M));
    EXPECT_FALSE(Input::GetKeyDown(Key::N));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::M));
    EXPECT_TRUE(Input::GetKey(Key::M));
    // M is still held from the first press, so this release can be applied in the next frame.
    Input::QueueKey(Key::M, false);
    Input::QueueKey(Key::M, true); // a second tap in the same frame waits
    Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::M));
    EXPECT_FALSE(Input::GetKey(Key::M));
    // The second press arrives a frame late, as a fresh edge of its own.
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::M));
}

TEST_F(InputTest, BadInputIsLoggedAndIgnored)
{
    // None of these three queue calls may leave a trace in the state: a move needs a finger that
    // is down, ids start at 0, and button 7 does not exist.
    Input::QueueTouch(9, TouchEvent::Move, 1, 1);
    Input::QueueTouch(-2, TouchEvent::Down, 1, 1);
    Input::QueueMouseButton(7, true);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    // An index past the end yields a touch marked Canceled, so a caller that reads one too many
    // gets no live finger.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetMouseButton(7));
    // A value outside the enum reads as not pressed.
    EXPECT_FALSE(Input::GetKey(static_cast<Key>(999)));
    EXPECT_TRUE(Log::Contains("move of finger 9 that is not down"));
    EXPECT_TRUE(Log::Contains("finger id -2 is negative"));
    EXPECT_TRUE(Log::Contains("mouse button 7 does not exist"));
    EXPECT_TRUE(Log::Contains("touch index 0 out of range"));
}

TEST_F(InputTest, InstallIsIdempotent)
{
    Input::Install();
    Input::Install();
    Input::QueueKey(Key::Space, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space)); // applied once: a second hook would have cleared the edge
}

// The tap is what lets a recorder see input at the moment it is queued, and replay mode is what
// keeps the player's real input from mixing with the recording.
TEST_F(InputTest, TapSeesEveryQueuedEventAndAReplayShutsOutLiveInput)
{
    std::vector<InputEvent> tapped;
    Input::SetTap([&](const InputEvent& e) { tapped.push_back(e); });
    Input::QueueTouch(2, TouchEvent::Down, 10, 20);
    Input::QueueMouseMove(5, 6);
    Input::QueueMouseButton(1, true);
    Input::QueueKey(Key::F10, true);
    Input::QueueMouseButton(7, true); // refused: no such button, so not seen either
    // No frame has run yet, so the tap is called by the queue calls themselves. The test must stop
    // on a wrong count because the entries are indexed below.
    ASSERT_EQ(tapped.size(), 4u);
    EXPECT_EQ(tapped[0].device, InputEvent::Device::Touch);
    EXPECT_EQ(tapped[0].code, 2);
    EXPECT_EQ(tapped[0].position, Vector2(10, 20));
    EXPECT_EQ(tapped[3].device, InputEvent::Device::Key);
    EXPECT_EQ(tapped[3].code, static_cast<int>(Key::F10));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::F10));

    // Replaying: the live queue calls are dropped, the replayed events arrive (and are tapped) as live ones would.
    Input::SetReplaying(true);
    // Empties what the live part recorded, so that anything found next came from calls made during
    // the replay.
    tapped.clear();
    Input::QueueTouch(2, TouchEvent::Up, 10, 20);
    Input::QueueKey(Key::F10, false);
    EXPECT_TRUE(tapped.empty());
    Step();
    // The finger and the key from before the replay are still down, which shows that their live
    // releases were dropped and not merely delayed.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetKey(Key::F10));
    Input::QueueReplayed(
        tapped.emplace_back(InputEvent{InputEvent::Device::Touch, 2, TouchEvent::Up, false, {11, 21}}));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The place is that of the replayed event; the dropped live release was at (10, 20).
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(11, 21));
}

TEST_F(InputTest, EveryKeyHasANameThatReadsBack)
{
    // Walks the enum by number, so its values must run from 0 to Count without gaps.
    for (int i = 0; i < static_cast<int>(Key::Count); i++)
    {
        const Key key = static_cast<Key>(i);
        const std::string name = Input::KeyName(key);
        ASSERT_FALSE(name.empty()) << i;
        // Reading back also requires the names to be unique, as two keys sharing one could not
        // both be found.
        EXPECT_EQ(Input::KeyByName(name), key) << name;
    }
    // Lookup accepts a lower-case letter.
    EXPECT_EQ(Input::KeyByName("q"), Key::Q);
    EXPECT_EQ(Input::KeyName(Key::F10), std::string("F10"));
    // Names are not always spelled like the enumerators, so text that stores keys should get them
    // from KeyName.
    EXPECT_EQ(Input::KeyName(Key::LeftArrow), std::string("Left"));
    EXPECT_FALSE(Input::KeyByName("F13"));
    EXPECT_FALSE(Input::KeyByName(""));
}
