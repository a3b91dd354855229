/*
 * Checks how GameSceneManager dresses and moves the play stage: sky and cloth colours, which stage
 * object is shown, and the moves to the judging spots and back. The fixture builds a small scene
 * with just the objects the manager refers to, placed at the layout constants. Tests set the game
 * type on GameManager, start a move, let enough frames pass and compare the end positions with the
 * layout. The game type decides which objects move, so it has to be set before the call.
 */
#include "game/flow/GameSceneManager.h"

#include "GameFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameManager.h"
#include "game/scenes/Layout.h"

using namespace salon;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace
{
// A stage like the play scene's, without the rest: a level controller that does not start (its Awake loads
// the shipped configuration), the stage manager and the objects it moves.
class GameSceneManagerTest : public GameTest
{
protected:
    // The scene is described in a callback that runs inside LoadSceneNow, so the two instance
    // pointers can only be read after the load.
    void SetUp() override
    {
        GameTest::SetUp();
        engine::SceneManager::Register(
            "Stage",
            [](engine::Scene&)
            {
                GameObject::Create("GameManager")->AddComponent<GameManager>()->SetEnabled(false);
                auto* stage = GameObject::Create("GameSceneManager")->AddComponent<GameSceneManager>();
                // The rig carries an offset of its own, so the paper's place is checked in local
                // coordinates; its world position would include the rig's. The finger is set up
                // the same way.
                GameObject* paperRig = GameObject::Create("PaperRig");
                paperRig->transform->localPosition = layout::PAPER_RIG_POS;
                stage->contrastPaper = GameObject::Create("contrastPaper", paperRig->transform);
                stage->contrastPaper->transform->localPosition = layout::PAPER_LOCAL_POS;
                GameObject* fingerRig = GameObject::Create("FingerRig");
                fingerRig->transform->localPosition = layout::FINGER_RIG_POS;
                stage->finger = GameObject::Create("finger", fingerRig->transform);
                stage->finger->transform->localPosition = layout::FINGER_LOCAL_POS;
                stage->contrastPaper2 = GameObject::Create("contrastPaper2");
                stage->contrastPaper2->transform->localPosition = layout::PAGE_POS;
                stage->targetSwatch = GameObject::Create("targetSwatch");
                stage->targetSwatch->transform->localPosition = layout::GAME2_SWATCH_POS;
                stage->finger3 = GameObject::Create("finger3");
                stage->finger3->transform->localPosition = layout::FINGER3_POS;
                stage->finger3_draw = GameObject::Create("finger3_draw");
                stage->finger3_draw->transform->localPosition = layout::FINGER3_DRAW_POS;
                // Hidden at first, so that the Game3 test can see Game3Init bring it up.
                stage->finger3_draw->SetActive(false);
                for (int i = 0; i < 3; i++)
                    stage->scene.push_back(GameObject::Create("Stage" + std::to_string(i)));
                // The list has five entries for five game types but only three objects: entry 3 is
                // Stage0 again and entry 4 is Stage1. Switching each entry by its own index in one
                // pass would show Stage0 at entry 0 and hide it again at entry 3, so the chosen
                // object has to be switched on after the others are off.
                stage->scene.push_back(stage->scene[0]); // entries may repeat an object
                stage->scene.push_back(stage->scene[1]);
                stage->sky = engine::Material::Create(engine::ShaderKind::Sky, "Sky");
                GameObject* cloth = GameObject::Create("rablecloth");
                auto* renderer = cloth->AddComponent<engine::MeshRenderer>();
                // The cloth gets a material separate from the sky's, so each must receive the
                // colours for itself.
                renderer->materials = {engine::Material::Create(engine::ShaderKind::Sky, "Cloth")};
                stage->rablecloth = renderer;
            });
        engine::SceneManager::LoadSceneNow("Stage");
        Step();
        gm = GameManager::Instance();
        stage = GameSceneManager::Instance();
    }
    // Starts the judging move for a game type and waits until it is over. At 60 frames a second,
    // 61 frames last just over one second.
    void Judge(GameType type)
    {
        gm->gameType = type;
        stage->ContarstColor();
        Step(61);
    }
    // Leads back to painting and waits as long as Judge does. The game type stays as Judge left
    // it, so the same set of objects returns.
    void Return()
    {
        stage->ContinueDraw();
        Step(61);
    }
    static Vector3 Local(const engine::Ref<GameObject>& o) { return o->transform->localPosition; }

    GameManager* gm = nullptr;
    GameSceneManager* stage = nullptr;
};

Color Html(const char* text)
{
    // The parse result is dereferenced without a check, so the text must be a valid colour.
    return *Color::ParseHtml(text);
}

bool Near(Vector3 a, Vector3 b)
{
    // Positions reached by a move, or read through a parent, can differ in the last digits, so
    // they are compared with a small tolerance.
    return engine::Distance(a, b) < 1e-5f;
}
} // namespace

TEST_F(GameSceneManagerTest, SkyAndClothTakeThePairOfTheSkyIndex)
{
    struct Case
    {
        int skyIndex;
        const char* top;
        const char* bottom;
    };
    // Outside 1..8 the first pair is used, with an error line.
    for (Case c : {Case{1, "#E090C0", "#D6559C"}, Case{4, "#A0F1D6", "#8FE5BD"}, Case{8, "#6B97FF", "#4E6BCE"},
                   Case{0, "#E090C0", "#D6559C"}, Case{9, "#E090C0", "#D6559C"}})
    {
        LevelData level;
        level.skyIndex = c.skyIndex;
        // Both materials keep their colours between cases. Index 0 follows 8, so its check fails
        // if the fallback merely leaves the old colours in place.
        stage->InitSceneModel(level);
        auto cloth = stage->rablecloth->material(0);
        EXPECT_EQ(stage->sky->GetColor("_Top"), Html(c.top)) << c.skyIndex;
        EXPECT_EQ(stage->sky->GetColor("_Bottom"), Html(c.bottom)) << c.skyIndex;
        EXPECT_EQ(cloth->GetColor("_Top"), Html(c.top)) << c.skyIndex;
        EXPECT_EQ(cloth->GetColor("_Bottom"), Html(c.bottom)) << c.skyIndex;
    }
    EXPECT_TRUE(engine::Log::Contains("skyIndex 9 is outside 1..8"));
}

TEST_F(GameSceneManagerTest, OnlyTheStageOfTheGameTypeIsShown)
{
    struct Case
    {
        GameType type;
        int shown; // index of the one active stage object
    };
    // Game3 and Game4 share the stage objects of Normal and Game1 through the repeated list
    // entries.
    for (Case c : {Case{GameType::Normal, 0}, Case{GameType::Game1, 1}, Case{GameType::Game2, 2},
                   Case{GameType::Game3, 0}, Case{GameType::Game4, 1}})
    {
        gm->gameType = c.type;
        LevelData level;
        level.skyIndex = 1;
        stage->InitSceneModel(level);
        // Goes over the three distinct objects, not the five entries, and checks the hidden ones
        // as well as the shown one.
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(stage->scene[static_cast<size_t>(i)]->activeSelf(), i == c.shown)
                << "type " << static_cast<int>(c.type) << ", stage " << i;
    }
}

TEST_F(GameSceneManagerTest, PaperAndFingerMoveToTheJudgingSpotsAndBack)
{
    // The manager has noted the paper's starting place by now; the return move is expected to end
    // there.
    EXPECT_EQ(stage->paperOriginPoint, layout::PAPER_LOCAL_POS);
    stage->contrastPaper->transform->SetLocalEulerAngles(Vector3(0, 20, 0)); // turned while painting
    Judge(GameType::Normal);
    EXPECT_TRUE(Near(Local(stage->contrastPaper), layout::PAPER_JUDGE_LOCAL_POS));
    EXPECT_EQ(stage->contrastPaper->transform->localScale, Vector3(0.7f));
    // The 20 degrees from painting are gone, so the paper is judged upright however the player
    // left it.
    EXPECT_LT(engine::Angle(stage->contrastPaper->transform->localRotation, engine::Identity()), 0.01f);
    EXPECT_TRUE(Near(Local(stage->finger), layout::FINGER_JUDGE_LOCAL_POS));
    EXPECT_EQ(gm->colorRatio, 0) << "only Game3 keeps the score";

    Return();
    EXPECT_TRUE(Near(Local(stage->contrastPaper), layout::PAPER_LOCAL_POS));
    EXPECT_EQ(stage->contrastPaper->transform->localScale, Vector3(1));
    EXPECT_TRUE(Near(Local(stage->finger), layout::FINGER_LOCAL_POS));
}

TEST_F(GameSceneManagerTest, PageShrinksToTheJudgingSpotBesideTheTargetAndLiesFlatAgain)
{
    Judge(GameType::Game2);
    // The page's place and scale are compared exactly, while the swatch beside it is compared with
    // a tolerance.
    EXPECT_EQ(Local(stage->contrastPaper2), layout::PAGE_JUDGE_LOCAL_POS);
    EXPECT_EQ(stage->contrastPaper2->transform->localScale, Vector3(0.6f));
    EXPECT_TRUE(Near(Local(stage->targetSwatch), layout::GAME2_SWATCH_JUDGE_POS)) << "the target beside the page";
    Return();
    EXPECT_TRUE(Near(Local(stage->targetSwatch), layout::GAME2_SWATCH_POS));
    // The page comes to rest 0.001 above zero height, a value written out here and not taken from
    // the layout.
    EXPECT_EQ(Local(stage->contrastPaper2), Vector3(0, 0.001f, 0));
    EXPECT_EQ(stage->contrastPaper2->transform->localScale, Vector3(1));
    // In Game2 only the page and the swatch take part, so the return must not shift the practice
    // paper.
    EXPECT_TRUE(Near(Local(stage->contrastPaper), layout::PAPER_LOCAL_POS)) << "the practice paper stays put";
}

TEST_F(GameSceneManagerTest, Game3HandsMeetForTheScoreAndArePresentedAgainOnReturn)
{
    gm->gameType = GameType::Game3;
    stage->Game3Init();
    EXPECT_TRUE(stage->finger3_draw->activeSelf());
    // The presentation is shorter than the judging move: 50 frames are about 0.83 seconds.
    Step(50);
    EXPECT_TRUE(Near(stage->finger3_draw->transform->position(), layout::FINGER3_DRAW_PRESENT_POS));

    Judge(GameType::Game3);
    // Both hands are roots in this scene, so their world positions equal the local ones the
    // fixture set.
    EXPECT_TRUE(Near(stage->finger3->transform->position(), layout::FINGER3_JUDGE_POS));
    EXPECT_LT(engine::Angle(stage->finger3->transform->rotation(), engine::Euler(layout::FINGER3_JUDGE_ROT)), 0.01f);
    EXPECT_TRUE(Near(stage->finger3_draw->transform->position(), layout::FINGER3_DRAW_JUDGE_POS));

    // Called directly, because the return in Game3 replays the presentation and needs the same 50
    // frames as after Game3Init.
    stage->ContinueDraw(); // the whole presentation again
    Step(50);
    EXPECT_TRUE(Near(stage->finger3->transform->position(), layout::FINGER3_POS));
    // The turn made for judging is undone as well as the move.
    EXPECT_LT(engine::Angle(stage->finger3->transform->rotation(), engine::Identity()), 0.01f);
    EXPECT_TRUE(Near(stage->finger3_draw->transform->position(), layout::FINGER3_DRAW_PRESENT_POS));
}
