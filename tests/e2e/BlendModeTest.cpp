#include "RunProcess.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// The line of the listing that starts with `recipe`; empty when there is none.
std::string LineOf(const std::string& output, const std::string& recipe)
{
    size_t at = 0;
    while (at < output.size())
    {
        size_t end = output.find('\n', at);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(at, end - at);
        if (line.rfind(recipe + " ", 0) == 0) return line;
        at = end + 1;
    }
    return "";
}

struct Rgb
{
    int r = 0, g = 0, b = 0;
};

// Pixel (x, y) of a PNG, y counted from the bottom as the engine counts screen pixels.
Rgb PixelAt(const fs::path& file, int x, int y, int& width, int& height)
{
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    if (!data) return {};
    const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
    Rgb c{data[i], data[i + 1], data[i + 2]};
    stbi_image_free(data);
    return c;
}

// Two dyes give four recipes, listed with their mixes, and the sheet shows each mix on a nail: red and
// blue 1:2 is bluer than 2:1.
TEST(BlendMode, ListsEveryRecipeAndDrawsItsNail)
{
    const fs::path sheet = fs::temp_directory_path() / ("salon-blend-" + std::to_string(getpid()) + ".png");
    ProcessResult run = RunProcess(std::string(SALON_BINARY) + " blend --colors '#FF0000, #0000FF' --out " +
                                   sheet.string() + " 2>/dev/null");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("1..2 doses each: 4 recipes"), std::string::npos) << run.output;
    EXPECT_NE(LineOf(run.output, "1 1").find("#800080"), std::string::npos) << run.output;
    EXPECT_NE(LineOf(run.output, "1 2").find("#5500AA"), std::string::npos) << run.output;
    EXPECT_NE(LineOf(run.output, "2 1").find("#AA0055"), std::string::npos) << run.output;
    EXPECT_NE(LineOf(run.output, "2 2").find("looks alike"), std::string::npos) << "the same mix as 1 1";

    // Cells are 200 x 260 pixels under a 150-pixel header, 24 from the left; the nail sits 30 above a
    // cell's middle. Recipes in listing order: 1 1, 1 2, 2 1, 2 2.
    int width = 0, height = 0;
    std::vector<Rgb> nails;
    for (int i = 0; i < 4; i++)
    {
        nails.push_back(PixelAt(sheet, 24 + 200 * i + 100, 0, width, height));
        nails.back() = PixelAt(sheet, 24 + 200 * i + 100, height - 150 - 130 + 30, width, height);
    }
    ASSERT_GT(width, 0) << "no sheet at " << sheet;
    EXPECT_GT(nails[1].b, nails[1].r + 40) << "1 red, 2 blue";
    EXPECT_GT(nails[2].r, nails[2].b + 40) << "2 red, 1 blue";
    for (const Rgb& c : nails)
        EXPECT_LT(c.g, std::min(c.r, c.b)) << "a purple nail, not the background";
    fs::remove(sheet);
}

TEST(BlendMode, ALevelListsThePassingRecipesClosestFirst)
{
    ProcessResult run = RunProcess(std::string(SALON_BINARY) + " blend --level 11 2>/dev/null");
    ASSERT_EQ(run.status, 0) << run.output;
    // Level 11's design: 2 pink + 1 white. Its own recipe comes first at no difference; 1 1 and 2 2 mix
    // the same lighter pink.
    EXPECT_NE(run.output.find("recipe 2 1 makes the target #FFB4CB"), std::string::npos) << run.output;
    const std::string own = LineOf(run.output, "2 1");
    EXPECT_NE(own.find("#FFB4CB    0.00     100.0  the design's recipe"), std::string::npos) << run.output;
    EXPECT_NE(LineOf(run.output, "1 1").find("#FFC7D8    4.87"), std::string::npos) << run.output;
    EXPECT_LT(run.output.find(own), run.output.find(LineOf(run.output, "1 1"))) << "closest first";
}

TEST(BlendMode, BadArgumentsAreNamed)
{
    struct Case
    {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--colors '#FF0000,pink'", "\"pink\" is not a colour"},
        {"--colors '#FF0000,#00FF00,#0000FF,#FFFFFF,#000000'", "--colors takes 1 to 4 colours, got 5"},
        {"--colors '#FF0000' --max-doses 0", "--max-doses needs 1 to 9, got 0"},
        {"--colors '#FF0000,#00FF00,#0000FF,#FFFFFF' --max-doses 5", "make 625 recipes; at most 256"},
        {"--level 999", "--level 999 is not in 1.."},
        {"--design 9999", "no nail design with id 9999"},
        {"--level 1 --colors '#FF0000'", "give one of --colors, --level or --design"},
        {"--shiny", "unknown argument '--shiny'"},
    };
    for (const Case& c : cases)
    {
        ProcessResult run = RunProcess(std::string(SALON_BINARY) + " blend " + c.args);
        EXPECT_EQ(run.status, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}

} // namespace
