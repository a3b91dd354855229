#include "../engine/EngineFixture.h"
#include "app/Driver.h"
#include "engine/Input.h"
#include "engine/Screen.h"

#include <cmath>
#include <limits>

namespace
{

using engine::Input;
using engine::TouchEvent;
using engine::Vector2;

class DriverTouchTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Screen::SetSize(540, 960);
        Input::Install();
        Input::Reset();
    }
    void TearDown() override
    {
        Input::Reset();
        EngineTest::TearDown();
    }
    // Where finger 0 is after a frame, or (-1, -1) when it is not down.
    static Vector2 Finger()
    {
        Step();
        for (int i = 0; i < Input::touchCount(); i++)
            if (Input::GetTouch(i).fingerId == 0) return Input::GetTouch(i).position;
        return {-1, -1};
    }
};

// The bot's touches in process are the `touch` command's: the same refusals, the same edge for a finger
// dragged off the screen.
TEST_F(DriverTouchTest, InProcessTouchesActAsTheCommandDoes)
{
    salon::Driver driver{salon::DriveHost{}};
    EXPECT_EQ(driver.Touch(TouchEvent::Move, {10, 10}), "touch move without a touch down");
    EXPECT_EQ(driver.Touch(TouchEvent::Up, {10, 10}), "touch up without a touch down");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(driver.Touch(TouchEvent::Down, {nan, 10}).has_value());

    EXPECT_EQ(driver.Touch(TouchEvent::Down, {-26.5f, 1200}), std::nullopt);
    EXPECT_EQ(Finger(), Vector2(0, 960));
    const engine::Json moved = driver.Handle({{"cmd", "touch"}, {"phase", "move"}, {"x", 600}, {"y", 40}});
    EXPECT_EQ(moved, (engine::Json{{"ok", true}, {"clamped", true}, {"x", 540.0}, {"y", 40.0}}));
    EXPECT_EQ(Finger(), Vector2(540, 40));
    EXPECT_EQ(driver.Touch(TouchEvent::Move, {100.5f, 200}), std::nullopt);
    EXPECT_EQ(Finger(), Vector2(100.5f, 200));

    // A press of the command is released by the call, and the other way round.
    EXPECT_EQ(driver.Touch(TouchEvent::Up, {100, 200}), std::nullopt);
    EXPECT_FALSE(driver.Handle({{"cmd", "touch"}, {"phase", "up"}, {"x", 1}, {"y", 1}}).value("ok", true));
    EXPECT_TRUE(driver.Handle({{"cmd", "touch"}, {"phase", "down"}, {"x", 5}, {"y", 6}}).value("ok", false));
    EXPECT_EQ(driver.Touch(TouchEvent::Up, {5, 6}), std::nullopt);
}

} // namespace
