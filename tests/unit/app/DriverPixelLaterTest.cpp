#include "../engine/EngineFixture.h"
#include "app/Driver.h"
#include "engine/Screen.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace
{

using engine::Json;
using salon::DriveHost;
using salon::Driver;

class DriverPixelLaterTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Screen::SetSize(540, 960);
    }
    // A frame whose pixel (x, y) has the colour (x, y, 7); nothing at x = 99.
    static std::optional<std::array<uint8_t, 3>> Colour(int x, int y, std::string& error)
    {
        if (x == 99)
        {
            error = "no frame";
            return std::nullopt;
        }
        return std::array<uint8_t, 3>{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7};
    }
    static Json Pixel(double x, double y) { return Json{{"cmd", "pixel"}, {"x", x}, {"y", y}}; }
};

// In process, a pixel read answers what the `pixel` command answers: at once, or, where the host reads its
// frames back later, when the driver settles, in the order asked. A point the command refuses is refused at once.
TEST_F(DriverPixelLaterTest, AnswersAreTheCommandsInTheOrderAsked)
{
    DriveHost host;
    host.pixel = Colour;
    Driver direct(host);
    const Json points[] = {Pixel(1.5, 2), Pixel(-5, 2), Pixel(99, 1), Pixel(3, 4.9)};
    std::vector<Json> expected;
    for (const Json& point : points)
        expected.push_back(direct.Handle(point));
    ASSERT_EQ(expected[0].value("rgb", std::string()), "#010207");
    ASSERT_FALSE(expected[1].value("ok", true));
    ASSERT_EQ(expected[2].value("error", std::string()), "no frame");

    std::vector<Json> now;
    for (const Json& point : points)
        direct.PixelLater(point, [&](const Json& answer) { now.push_back(answer); });
    EXPECT_EQ(now, expected);

    struct Owed
    {
        int x, y;
        DriveHost::PixelAnswer answer;
    };
    std::vector<Owed> owed;
    host.pixelLater = [&](int x, int y, DriveHost::PixelAnswer answer) { owed.push_back({x, y, std::move(answer)}); };
    host.settle = [&]
    {
        for (Owed& o : owed)
        {
            std::string error;
            auto rgb = Colour(o.x, o.y, error);
            o.answer(rgb, error);
        }
        owed.clear();
    };
    Driver later(host);
    std::vector<Json> answers;
    for (const Json& point : points)
        later.PixelLater(point, [&](const Json& answer) { answers.push_back(answer); });
    ASSERT_EQ(answers.size(), 1u); // the point off the screen
    EXPECT_EQ(answers[0], expected[1]);
    later.Settle();
    EXPECT_EQ(answers, (std::vector<Json>{expected[1], expected[0], expected[2], expected[3]}));
}

} // namespace
