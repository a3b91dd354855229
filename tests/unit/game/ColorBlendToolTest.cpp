/*
 * Checks a tool that mixes colours by dose counts, lists the possible dose recipes and lays out
 * one sample nail for each. The lists colors and colorCount run in parallel: entry i of one holds
 * the doses for entry i of the other. The tests either step a frame, which refreshes the target
 * colour and the aim nail, or call the recipe and nail methods directly.
 */
#include "game/painting/ColorBlendTool.h"

#include "../engine/EngineFixture.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/painting/ColorBlendData.h"

#include <set>

using namespace salon;
using engine::Color;
using engine::GameObject;

namespace
{

class ColorBlendToolTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        GameObject* object = GameObject::Create("ColorBlendTool");
        // The object stays inactive while the fields are filled and is activated last, so the tool
        // starts with its distance and both nails set.
        object->SetActive(false);
        tool = object->AddComponent<ColorBlendTool>();
        tool->distance = 0.5f;
        tool->nail = Nail("nail");
        tool->nail->SetActive(false);
        tool->aimNail = Nail("aimNail");
        object->SetActive(true);
    }
    static GameObject* Nail(const std::string& name)
    {
        GameObject* nail = GameObject::Create(name);
        // Each nail gets a material of its own, so colouring one does not colour the other.
        nail->AddComponent<engine::MeshRenderer>()->materials = {engine::Material::Create(engine::ShaderKind::Lit)};
        return nail;
    }
    std::vector<GameObject*> Samples() const
    {
        // Counts every child of the tool as a sample, so nothing else may be parented to it in
        // these tests.
        std::vector<GameObject*> out;
        for (engine::Transform* child : tool->transform->Children())
            out.push_back(child->gameObject);
        return out;
    }
    static Color ColourOf(GameObject* nail)
    {
        return nail->GetComponent<engine::MeshRenderer>()->sharedMaterial()->GetColor("_BaseColor");
    }

    ColorBlendTool* tool = nullptr;
};

} // namespace

TEST_F(ColorBlendToolTest, TargetIsTheCountWeightedMeanShownLiveOnTheAimNail)
{
    tool->colors = {Color::red(), Color::blue()};
    // Three doses of red and one of blue give (3 * red + 1 * blue) / 4, which is 0.75 red and 0.25
    // blue.
    tool->colorCount = {3, 1};
    Step();
    EXPECT_EQ(tool->aimColor, Color(0.75f, 0, 0.25f, 1));
    EXPECT_EQ(ColourOf(tool->aimNail), tool->aimColor);
    // With a dose total of zero there is nothing to divide by, so the colour must not come from
    // the mean.
    tool->colorCount = {0, 0};
    Step();
    EXPECT_EQ(tool->aimColor, Color::white()) << "no doses: the white start";
}

TEST_F(ColorBlendToolTest, RecipesOfOneOrTwoDosesEachAreFoundDepthFirst)
{
    const std::vector<int> ones{1, 1, 1};
    std::vector<std::vector<int>> list{ones};
    // The caller puts the all-ones recipe in the list; the method only appends variants. It raises
    // the first count, goes on to the later ones from there, and then steps back: {2,1,1},
    // {2,2,1}, {2,2,2}, {2,1,2} and so on. Three colours with two choices each give 8 recipes.
    tool->CalculationCount(list, ones, 0);
    const std::vector<std::vector<int>> expected{{1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {2, 2, 2},
                                                 {2, 1, 2}, {1, 2, 1}, {1, 2, 2}, {1, 1, 2}};
    EXPECT_EQ(list, expected);
}

TEST_F(ColorBlendToolTest, LargerDoseLimitsFindEveryRecipeOnce)
{
    tool->maxCount = 4;
    const std::vector<int> ones(4, 1);
    std::vector<std::vector<int>> list{ones};
    tool->CalculationCount(list, ones, 0);
    ASSERT_EQ(list.size(), 256u) << "4 colours of 1..4 doses";
    // The set drops duplicates, so equal sizes mean that no recipe is repeated. There are 4 * 4 *
    // 4 * 4 = 256 possible recipes, so 256 distinct ones within the range 1..4 are all of them.
    std::set<std::vector<int>> distinct(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), list.size());
    for (const std::vector<int>& recipe : list)
        for (int doses : recipe)
            EXPECT_TRUE(doses >= 1 && doses <= 4);
}

TEST_F(ColorBlendToolTest, SampleNailsOnePerRecipeSpacedAlongWorldRight)
{
    struct Case
    {
        std::vector<Color> colors;
        size_t nails;
    };
    // With one or two doses per colour, one colour gives 2 nails and four colours give 2 * 2 * 2 *
    // 2 = 16.
    for (const Case& c :
         {Case{{Color::red()}, 2}, Case{{Color::red(), Color::green(), Color::blue(), Color::white()}, 16}})
    {
        for (GameObject* old : Samples())
            GameObject::Destroy(old);
        // Lets the destruction take effect, so that nails from the previous case are not counted
        // with the new ones.
        Step();
        tool->colors = c.colors;
        tool->colorCount = std::vector<int>(c.colors.size(), 1);
        tool->CreateNail();
        const std::vector<GameObject*> nails = Samples();
        ASSERT_EQ(nails.size(), c.nails);
        for (size_t i = 0; i < nails.size(); i++)
        {
            EXPECT_NEAR(nails[i]->transform->position().x, 0.5f * static_cast<float>(i), 1e-5f);
            const auto* data = nails[i]->GetComponent<ColorBlendData>();
            ASSERT_NE(data, nullptr);
            // The expected colour comes from the tool's own Blend, so this shows that a nail's
            // colour and its stored recipe belong together. The literal colour checked after the
            // loop tests the mixing itself.
            EXPECT_EQ(ColourOf(nails[i]), ColorBlendTool::Blend(c.colors, data->colorCount));
        }
        // The second recipe is the first raised count, so nail 1 has two doses of the first
        // colour.
        EXPECT_EQ(nails[1]->GetComponent<ColorBlendData>()->colorCount[0], 2);
    }
    // Uses the 16 nails left by the last case. Red, green, blue and white add up to 2 in each
    // channel, and 2 / 4 = 0.5.
    EXPECT_EQ(ColourOf(Samples()[0]), Color(0.5f, 0.5f, 0.5f, 1)) << "one dose each of four colours";
}

TEST_F(ColorBlendToolTest, MoreThanFourColoursAreRefused)
{
    tool->colors = std::vector<Color>(5, Color::red());
    tool->CreateNail();
    EXPECT_TRUE(engine::Log::Contains("颜色不要超过四个"));
    EXPECT_TRUE(Samples().empty());
}
