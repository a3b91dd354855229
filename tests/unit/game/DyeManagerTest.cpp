/*
 * Checks the row of dye pots built for a design: their colours, doses and places, the target
 * colour mixed from the doses, and the score of the pen's blend against it. UseDesign sets up the
 * pots at the start of each test, and DipAndPaint then uses one dose of a pot. Painting changes
 * the needs that the labels show, while the configured counts, and with them the target, stay as
 * they were.
 */
#include "game/painting/DyeManager.h"

#include "PaintFixture.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>

using namespace salon;
using engine::Color;

namespace
{

// Alpha is 0 because pots store their colours that way, and the comparisons include alpha.
const Color RED{1, 0, 0, 0};
const Color WHITE{1, 1, 1, 0};

} // namespace

TEST_F(PaintTest, PotsFollowTheDesignInOrderInAShuffledRowCentredOnTheManager)
{
    UseDesign({"#FF0000", "#00FF00", "#0000FF"}, {1, 2, 0});
    ASSERT_EQ(pots->dyes.size(), 3u);
    EXPECT_EQ(Pot(0)->color, RED) << "alpha 0 once coloured";
    EXPECT_EQ(Pot(1)->color, Color(0, 1, 0, 0));
    EXPECT_EQ(Pot(2)->needCount, 0);
    EXPECT_EQ(Pot(1)->needCountBase, 2);
    EXPECT_EQ(Pot(0)->material->GetColor("_BaseColor"), Color(1, 0, 0, 1)) << "the surface shows the opaque dye";
    // rfind with position 0 is a starts-with test, so a suffix on the material's name does no
    // harm.
    EXPECT_EQ(Pot(0)->material->name.rfind("DyeSurface", 0), 0u) << "the last material of the first child";

    std::array<float, 3> x{};
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(Pot(i)->transform->parent(), pots->transform);
        x[static_cast<size_t>(i)] = Pot(i)->transform->localPosition.x;
    }
    // The order of the pots is shuffled, so only the set of places is fixed. Sorting makes it
    // comparable: 0.1 apart around 0.
    std::sort(x.begin(), x.end());
    EXPECT_NEAR(x[0], -0.1f, 1e-6f);
    EXPECT_NEAR(x[1], 0.0f, 1e-6f);
    EXPECT_NEAR(x[2], 0.1f, 1e-6f);
}

TEST_F(PaintTest, AnUnknownDesignFallsBackToTheFirst)
{
    UseDesign({"#FF0000"}, {1});
    LevelData level;
    level.nailDataId = 99;
    pots->InitDyeManager(level);
    EXPECT_EQ(pots->nailData.id, 1);
    EXPECT_EQ(pots->dyes.size(), 1u) << "a new level's pots replace the list";
    EXPECT_EQ(pots->nail->GetColor("_BaseColor"), Color::white()) << "the design's mix colour";
}

TEST_F(PaintTest, TargetIsTheCountWeightedMeanAndTheRecipeInAnyOrderScoresFull)
{
    UseDesign({"#FF0000", "#FFFFFF", "#00FF00"}, {2, 1, 0});
    // (2 x red + 1 x white + 0 x green) / 3 = (1, 1/3, 1/3). The colour with a zero dose drops
    // out.
    const Color target = pots->AimColor();
    EXPECT_NEAR(target.r, 1.0f, 1e-6f);
    EXPECT_NEAR(target.g, 1.0f / 3, 1e-6f);
    EXPECT_NEAR(target.b, 1.0f / 3, 1e-6f);
    EXPECT_EQ(pots->CalculateColorProgress(Color(0, 0, 0, 1)), 0.0f) << "red is off by 1";

    for (std::array<int, 3> order : {std::array{0, 0, 1}, std::array{0, 1, 0}, std::array{1, 0, 0}})
    {
        // Clears the pen's earlier blend, so that each order is scored by itself.
        pen->InitPen();
        pen->firstDraw = true;
        for (int i : order)
            DipAndPaint(i);
        EXPECT_NEAR(pots->CalculateColorProgress(pen->drawColorList), 100.0f, 1e-3f)
            << order[0] << order[1] << order[2];
        EXPECT_EQ(pots->CalculateColorProgress(std::vector<Color>{}), pots->CalculateColorProgress(pen->drawColorList))
            << "the list is not read: the pen's blend is";
    }
    // Counts how often each design colour occurs in the list, in design order: red twice, white
    // once, green not at all.
    EXPECT_EQ(pots->CalculateColor({RED, WHITE, RED}), (std::vector<int>{2, 1, 0}));
}

TEST_F(PaintTest, NoDosesAtAllMakeABlackTarget)
{
    UseDesign({"#FF0000", "#FFFFFF"}, {0, 0});
    // The doses add up to 0, so there is no mean to take, and black stands in for it.
    EXPECT_EQ(pots->AimColor(), Color::black());
}

TEST_F(PaintTest, OvershootGrowsEveryNeedByItsBatchAndTheLabelsShowWhatIsMissing)
{
    gm->gameType = GameType::Game3;
    UseDesign({"#FF0000", "#FFFFFF"}, {2, 1});
    std::vector<engine::Text*> labels;
    for (int i = 0; i < 2; i++)
    {
        engine::GameObject* tip = engine::GameObject::Create("tip" + std::to_string(i));
        // The label hangs under a tip object because a finished pot hides the label's parent, not
        // the label.
        labels.push_back(engine::GameObject::Create("count", tip->transform)->AddComponent<engine::Text>());
        Pot(i)->uiCountText = labels.back();
        Pot(i)->UpdataUIText();
    }
    EXPECT_EQ(labels[0]->text, "2");

    DipAndPaint(0);
    DipAndPaint(0);
    EXPECT_EQ(labels[0]->text, "0");
    EXPECT_FALSE(labels[0]->transform->parent()->gameObject->activeSelf()) << "a done pot hides its tip";
    DipAndPaint(0); // a third red
    // Every need grows by its base count, which keeps the recipe's proportions: 2 and 1 become 4
    // and 2. With three reds and no white used, the labels show 4 - 3 = 1 and 2 - 0 = 2.
    EXPECT_EQ(Pot(0)->needCount, 4);
    EXPECT_EQ(Pot(1)->needCount, 2);
    EXPECT_EQ(labels[0]->text, "1");
    EXPECT_EQ(labels[1]->text, "2");
    EXPECT_TRUE(labels[0]->transform->parent()->gameObject->activeSelf());
    EXPECT_EQ(pots->GetColorCount(0), 2) << "the configured counts stay";
    EXPECT_NEAR(pots->AimColor().g, 1.0f / 3, 1e-6f) << "and so does the target";
}
