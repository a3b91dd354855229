/*
 * Plays the pouring corner with queued mouse input and stepped frames, then reads the manager's
 * state: cup layout, poured amounts, the mixed colour, the stream and the verdict. Each pouring
 * test begins with Load, which builds the scene and sets the pointers the helpers use.
 * SelectAndHold then brings a cup over the bottle and leaves the button down, and PourFor
 * continues that same press and lifts it, so the two run in that order for each cup. Later tests
 * take the vessel colour and the liquid surface alone, calling the components directly on a bare
 * engine.
 */
#include "game/painting/DumpDyeManager.h"

#include "GameFixture.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/flow/GameManager.h"
#include "game/painting/DumpDye.h"
#include "game/painting/Dye.h"
#include "game/painting/DyeManager.h"
#include "game/painting/demo_20.h"
#include "game/scenes/Builders.h"
#include "game/scenes/Layout.h"
#include "game/scenes/art/Art.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using salon::DumpDyeManager;
using salon::DyeHeightData;
using salon::GamePhase;
using salon::GameType;

namespace
{
const Color RED{1, 0, 0, 1};
const Color BLUE{0, 0, 1, 1};
const Color WHITE{1, 1, 1, 1};
constexpr float FRAME = 1.0f / 60.0f;
constexpr float PER_FRAME = FRAME * DumpDyeManager::POUR_RATE; // bottle level poured per frame

// Guards against a mean divided by a zero amount, which would leave NaN or infinity in a channel.
bool Finite(Color c)
{
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// The pouring corner as the play scene builds it, with a level controller that only holds the phase and
// the level record (its own set-up does not run) and the camera at the pouring view.
class DumpDyeManagerTest : public GameTest
{
protected:
    void SetUp() override
    {
        // Only registers the scene. The builder runs when Load loads it, so a test that loops over
        // cases gets a newly built corner for each one.
        GameTest::SetUp();
        Input::Reset(); // a finger still down from an earlier test would select at once
        SceneManager::Register(
            "Pouring",
            [](Scene& scene)
            {
                GameObject::Create("GameManager")->AddComponent<salon::GameManager>()->SetEnabled(false);
                GameObject* eye = GameObject::Create("Main Camera");
                // ScreenOf projects through Camera::main(), so this camera's position and field of
                // view decide where the presses land.
                eye->tag = "MainCamera";
                eye->transform->localPosition = salon::layout::POUR_VIEW_POS;
                auto* camera = eye->AddComponent<Camera>();
                camera->horizontalFieldOfView = salon::layout::CAMERA_HORIZONTAL_FOV;
                camera->nearClipPlane = salon::layout::CAMERA_NEAR;
                // The pots make the cups, one per colour, and know the target.
                GameObject* pot = salon::art::BuildDyePot("dyePrefab", nullptr);
                pot->AddComponent<salon::Dye>();
                pot->SetActive(false);
                GameObject::Create("DyeManager")->AddComponent<salon::DyeManager>()->dyePrefabs = {pot};
                salon::scenes::BuildPouring(scene);
                salon::scenes::RunLater();
            });
    }

    // Loads the corner with one cup per colour of a design with these doses, in a level of `type`.
    void Load(const std::vector<std::string>& colors, const std::vector<int>& counts, GameType type = GameType::Game1)
    {
        // The scene comes first because the Instance() calls below must find the managers it
        // creates.
        SceneManager::LoadSceneNow("Pouring");
        salon::NailData design;
        design.id = 42;
        design.colors = colors;
        design.colorCount = counts;
        salon::GameData& gd = salon::G::dc.gd;
        gd.nailDatas = {design};
        // The dictionary holds pointers into gd.nailDatas. Replacing the vector's contents can
        // leave old entries dangling, so the dictionary is emptied and pointed at the new element
        // only after the assignment.
        gd.nailDatasDict.clear();
        gd.nailDatasDict[42] = &gd.nailDatas[0];
        gm = salon::GameManager::Instance();
        // Must equal design.id and be set before InitDyeManager, which receives this level record
        // and picks the design by the id.
        gm->curLevelData.nailDataId = 42;
        gm->gameType = type;
        gm->gp = GamePhase::Dump;
        manager = DumpDyeManager::Instance();
        salon::DyeManager::Instance()->InitDyeManager(gm->curLevelData);
        Step(2); // the cups are lined up one frame after creation
    }

    void TearDown() override
    {
        Input::Reset();
        GameTest::TearDown();
    }

    salon::DumpDye* Cup(size_t i) const { return manager->dyes.at(i).Get(); }
    salon::DumpDye* Bottle() const { return manager->emptyBottleDumpDye.Get(); }
    // Reads the liquid level from the bottle's surface component. It stops at the full height,
    // whereas dumpDyeRatio goes on counting, so the two agree only until the bottle is full.
    float Level() const { return manager->emptyBottleDemo->height; }

    static Vector3 ScreenOf(Vector3 world)
    {
        // Depth is dropped because a mouse position has only x and y.
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y, 0};
    }
    static void PressAt(Vector3 screen)
    {
        // Both events are only queued and take effect in the next Step. The move goes in first so
        // that the press happens at the new position.
        Input::QueueMouseMove(screen.x, screen.y);
        Input::QueueMouseButton(0, true);
    }
    static void Release() { Input::QueueMouseButton(0, false); }
    // The middle of cup i as drawn (the cup hangs off its pivot): its collider's centre.
    Vector3 CupOnScreen(size_t i) const { return ScreenOf(Cup(i)->GetComponent<BoxCollider>()->bounds().center); }
    // Presses on cup i and holds until it has landed over the bottle.
    void SelectAndHold(size_t i)
    {
        // The button must be up beforehand, otherwise this is no new press. The aim is computed at
        // the time of the call, so it also finds a cup that has moved.
        PressAt(CupOnScreen(i));
        Step();
        // Selection is expected in the very frame of the press. A failing ASSERT returns from this
        // helper only; the calling test runs on.
        ASSERT_EQ(manager->curDumpDye.Get(), Cup(i));
        // The guard ends the wait after 120 frames, two seconds of game time, so a cup that is
        // stuck fails the test instead of hanging it.
        for (int guard = 0; manager->isDyeMove && guard < 120; guard++)
            Step();
        ASSERT_FALSE(manager->isDyeMove) << "cup " << i << " never arrived";
    }
    // Pours the selected cup for `frames` frames (the finger already down), then lifts the finger.
    void PourFor(int frames)
    {
        Step(frames);
        // The release is queued and needs the extra Step to be seen. Until that has run, a further
        // PressAt would not count as a new press.
        Release();
        Step();
    }

    salon::GameManager* gm = nullptr;
    DumpDyeManager* manager = nullptr;
};
} // namespace

TEST_F(DumpDyeManagerTest, CupsLineUpCentredWithTheFirstColourAtPlusXAndShareTheFullBottle)
{
    Load({"#FF0000", "#00FF00", "#0000FF"}, {1, 2, 1});
    ASSERT_EQ(manager->dyes.size(), 3u);
    // Neighbours stand 0.15 apart around the manager's origin, with the first colour at the
    // positive end.
    const float xs[] = {0.15f, 0.0f, -0.15f};
    // The full level of 0.1 is split by dose: 1 of 4 gives 0.1 x 1/4 = 0.025, and 2 of 4 gives
    // 0.05.
    const float aims[] = {0.025f, 0.05f, 0.025f};
    for (size_t i = 0; i < 3; i++)
    {
        EXPECT_NEAR(Cup(i)->transform->localPosition.x, xs[i], 1e-6f);
        // originPoint is the place a cup returns to when another is chosen, so it has to match the
        // lined-up position.
        EXPECT_EQ(Cup(i)->originPoint, Cup(i)->transform->localPosition);
        ASSERT_NE(manager->FindProgress(Cup(i)), nullptr);
        EXPECT_NEAR(manager->FindProgress(Cup(i))->aimHeight, aims[i], 1e-7f);
        EXPECT_EQ(Cup(i)->transform->parent(), manager->transform);
    }
    EXPECT_EQ(manager->dumpTotalCount, 4);
    EXPECT_EQ(manager->transform->GetChild(0), manager->emptyBottle.Get()) << "the bottle is child 0";
    EXPECT_EQ(manager->transform->GetChild(1), Cup(0)->transform) << "the hint target is the first cup";
    EXPECT_TRUE(Cup(0)->particleSystem->isStopped());
    EXPECT_EQ(Cup(2)->particleSystem->startColor, BLUE);
}

TEST_F(DumpDyeManagerTest, BottleTakesTheMeanOfThePouredColoursWeightedByPouringTime)
{
    Load({"#FF0000", "#0000FF"}, {1, 1});
    SelectAndHold(0);
    PourFor(60);
    // Kept because dumpDyeRatio is one running total over all the cups; blue's part is found later
    // by subtracting this value.
    const float red = manager->dumpDyeRatio;
    EXPECT_NEAR(red, 60 * PER_FRAME, PER_FRAME * 1.5f) << "a second of pouring at 0.025 per second";
    EXPECT_EQ(Bottle()->color, RED) << "the first pour takes the cup's colour";
    EXPECT_NEAR(Level(), red, 1e-6f);

    SelectAndHold(1);
    // Three times red's 60 frames, so blue makes up 180 of 240 frames, or 0.75, and the mix comes
    // out near (0.25, 0, 0.75).
    PourFor(180);
    const float total = manager->dumpDyeRatio;
    const float blueShare = (total - red) / total;
    Color mixed = Bottle()->color;
    EXPECT_NEAR(mixed.r, 1 - blueShare, 1e-3f);
    EXPECT_NEAR(mixed.b, blueShare, 1e-3f);
    EXPECT_NEAR(blueShare, 0.75f, 0.02f);
    EXPECT_EQ(Bottle()->material->GetColor("_Color"), mixed) << "the liquid shows the mix";
    EXPECT_NEAR(manager->FindProgress(Cup(0))->curHeight, red, 1e-6f) << "the first cup's pour stays counted";
}

TEST_F(DumpDyeManagerTest, LevelStopsAtFullWhileTheColourKeepsMixing)
{
    Load({"#FF0000", "#0000FF"}, {1, 1});
    SelectAndHold(0);
    PourFor(300); // 5 s: more than the 4 s that fill the bottle
    // 300 frames at 0.025 per second would give 0.125, which is cut to the full level of 0.1.
    EXPECT_FLOAT_EQ(Level(), DumpDyeManager::FULL_HEIGHT);
    auto* box = manager->emptyBottle->GetComponent<BoxCollider>();
    const float scaleY = manager->emptyBottle->localScale.y;
    // The collider's centre follows the liquid. It is in the bottle's local space, so the level is
    // divided by the bottle's scale before the fixed offset of 0.018 is taken off.
    EXPECT_NEAR(box->center.y, DumpDyeManager::FULL_HEIGHT / scaleY - 0.018f, 1e-6f);
    EXPECT_EQ(box->center.x, 0.0f);

    SelectAndHold(1);
    PourFor(60);
    EXPECT_FLOAT_EQ(Level(), DumpDyeManager::FULL_HEIGHT);
    // By pouring time blue is 60 of 360 frames, about 0.17, which clears the bound. A mix that
    // froze at the full level would still show no blue.
    EXPECT_GT(Bottle()->color.b, 0.1f) << "still mixing past the full level";
}

TEST_F(DumpDyeManagerTest, CupProgressPassesOneWhenPouredBeyondItsShare)
{
    Load({"#FF0000", "#0000FF"}, {1, 3}); // red's share: 0.025 = one second
    SelectAndHold(0);
    PourFor(120);
    const DyeHeightData& red = *manager->FindProgress(Cup(0));
    // 120 frames pour 0.05 against an aim of 0.025, so the progress is 2. It is not clamped at 1,
    // and code that displays it has to allow for that.
    EXPECT_NEAR(DumpDyeManager::ShareProgress(red), 2.0f, 0.05f);
    EXPECT_NEAR(DumpDyeManager::ShareProgress(*manager->FindProgress(Cup(1))), 0.0f, 1e-6f);
}

// The press that selects a cup goes on pouring once the cup lands, but without particles. Letting
// go sets isCanDump, and the next press starts the stream.
TEST_F(DumpDyeManagerTest, StreamRunsOnlyFromThePressAfterARelease)
{
    Load({"#FF0000"}, {1});
    SelectAndHold(0);
    Step(10);
    EXPECT_GT(manager->dumpDyeRatio, 0.0f) << "holding on after the selection pours";
    EXPECT_FALSE(Cup(0)->particleSystem->isPlaying()) << "...without the stream";

    Release();
    Step();
    EXPECT_TRUE(manager->isCanDump);
    const float before = manager->dumpDyeRatio;
    PressAt(ScreenOf(manager->transform->TransformPoint({0, 0.4f, 0.6f}))); // empty air above the cup's spot
    Step();
    EXPECT_TRUE(Cup(0)->particleSystem->isPlaying());
    // Exact equality is intended: the frame that starts the stream adds nothing at all. Pouring
    // begins with the frame after it.
    EXPECT_EQ(manager->dumpDyeRatio, before) << "the press that starts the stream pours nothing yet";
    Step(5);
    EXPECT_GT(manager->dumpDyeRatio, before);
    Release();
    Step();
    EXPECT_FALSE(Cup(0)->particleSystem->isPlaying());
}

TEST_F(DumpDyeManagerTest, PressingAnotherCupSendsTheFirstHomeAndBringsTheNewOne)
{
    Load({"#FF0000", "#0000FF"}, {1, 1});
    SelectAndHold(0);
    PourFor(30);
    salon::DumpDye* first = Cup(0);
    // Shows that the cup really was tipped, so that the upright angle checked further down proves
    // a return and not a cup that had stayed still.
    EXPECT_GT(first->transform->localEulerAngles().z, 60.0f);

    SelectAndHold(1);
    // SelectAndHold waits for the new cup only. These frames give the first one time to finish its
    // way home.
    Step(40);
    EXPECT_EQ(manager->curDumpDye.Get(), Cup(1));
    EXPECT_LT(Distance(first->transform->localPosition, first->originPoint), 1e-4f);
    // Euler angles wrap, so a tiny negative roll can read as nearly 360. DeltaAngle turns that
    // into a small signed difference.
    EXPECT_LT(std::abs(Mathf::DeltaAngle(first->transform->localEulerAngles().z, 0)), 0.01f);
    // The pouring spot in world space: 0.3 above the bottle and 0.18 along its own right axis.
    Vector3 over = manager->emptyBottle->position() + Vector3(0, 0.3f, 0) + manager->emptyBottle->right() * 0.18f;
    EXPECT_LT(Distance(Cup(1)->transform->position(), over), 1e-4f);
    // Going home does not clear what the cup has poured; its 30 frames remain in its progress
    // record.
    EXPECT_NEAR(manager->FindProgress(first)->curHeight, 30 * PER_FRAME, PER_FRAME * 1.5f);
}

// Being on the cup layer is not enough, and neither is carrying a DumpDye: a pressed object must
// be one of the manager's own cups.
TEST_F(DumpDyeManagerTest, SelectionTakesOnlyTheLevelsCups)
{
    Load({"#FF0000"}, {1});
    EXPECT_NE(manager->emptyBottle->gameObject->layer, salon::G::Layer::PAPER) << "the bottle is off the cup layer";

    // On the cup layer in front of the bottle: a plain box, and a vessel that is not one of this level's cups.
    Vector3 front = manager->emptyBottle->position() + Vector3(0, 0.05f, -0.2f);
    GameObject* plain = GameObject::Create("plainBox");
    plain->layer = salon::G::Layer::PAPER;
    plain->transform->localPosition = front;
    plain->AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.02f};
    GameObject* stray = GameObject::Create("strayVessel");
    stray->layer = salon::G::Layer::PAPER;
    // Moved 0.2 sideways, twice the width of a box, so that the two do not overlap and each press
    // meets its own target.
    stray->transform->localPosition = front + Vector3(0.2f, 0, 0);
    stray->AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.02f};
    stray->AddComponent<salon::DumpDye>();

    for (GameObject* target : {plain, stray})
    {
        PressAt(ScreenOf(target->transform->position()));
        Step(3);
        Release();
        Step();
        EXPECT_EQ(manager->curDumpDye.Get(), nullptr) << target->name << " was taken for a cup";
        EXPECT_FALSE(manager->isDyeMove) << target->name;
    }

    // With a cup over the bottle, a press on such an object neither pours nor selects.
    SelectAndHold(0);
    Release();
    Step();
    const float before = manager->dumpDyeRatio;
    PressAt(ScreenOf(plain->transform->position()));
    Step(10);
    // Contrast with the stream test, where a press on empty air pours. Here the press hits
    // something on the cup layer, and that keeps the raised cup from pouring.
    EXPECT_EQ(manager->dumpDyeRatio, before);
    EXPECT_EQ(manager->curDumpDye.Get(), Cup(0));
}

TEST_F(DumpDyeManagerTest, FramesWithoutTimePourNothingAndLeaveTheColourFinite)
{
    Load({"#FF0000", "#0000FF"}, {1, 1});
    SelectAndHold(0);
    // With a frame time of 0 the poured amount and the total are both 0, so a weight taken as
    // their ratio would be 0/0.
    for (int i = 0; i < 5; i++)
        Engine::Frame(0.0);
    EXPECT_TRUE(Finite(Bottle()->color));
    // Also shows that the frame in which a cup lands pours nothing, since the amount is still
    // exactly 0 after SelectAndHold.
    EXPECT_EQ(manager->dumpDyeRatio, 0.0f);
    EXPECT_EQ(Level(), 0.0f);
    EXPECT_TRUE(manager->isFrist) << "no pour happened";

    Step(30);
    // isFrist was still set, so this first real pour takes the cup's colour whole instead of
    // blending it with the bottle's earlier one.
    EXPECT_EQ(Bottle()->color, RED);
    EXPECT_GT(Level(), 0.0f);
}

TEST_F(DumpDyeManagerTest, ZeroSharesShowEmptyThenFullAndNeverDivideByZero)
{
    struct Case
    {
        std::vector<int> counts;
        float aim0, aim1;
    };
    // Doses {2, 0} give the first cup the whole 0.1 and the second nothing. With {0, 0} the sum
    // itself is 0, and both aims must come out as 0 instead of NaN.
    for (const Case& c : {Case{{2, 0}, 0.1f, 0.0f}, Case{{0, 0}, 0.0f, 0.0f}})
    {
        Load({"#FF0000", "#0000FF"}, c.counts);
        EXPECT_FLOAT_EQ(manager->FindProgress(Cup(0))->aimHeight, c.aim0);
        EXPECT_FLOAT_EQ(manager->FindProgress(Cup(1))->aimHeight, c.aim1);
        // With an aim of 0 there is no ratio to form, so progress depends on whether anything was
        // poured: 0 before, exactly 1 after.
        EXPECT_EQ(DumpDyeManager::ShareProgress(*manager->FindProgress(Cup(1))), 0.0f) << "before pouring";
        SelectAndHold(1);
        PourFor(10);
        float shown = DumpDyeManager::ShareProgress(*manager->FindProgress(Cup(1)));
        EXPECT_EQ(shown, 1.0f) << "a cup without a share is complete once poured";
        EXPECT_TRUE(std::isfinite(DumpDyeManager::ShareProgress(*manager->FindProgress(Cup(0)))));
    }
}

TEST_F(DumpDyeManagerTest, TheMixShowsOnThePreviewNailOnlyInGame1)
{
    for (GameType type : {GameType::Game1, GameType::Game4})
    {
        // The one-to-one target of blue and white is a pale blue, unlike the pure blue poured
        // here, so mix and target cannot be mistaken for each other.
        Load({"#0000FF", "#FFFFFF"}, {1, 1}, type);
        SelectAndHold(0);
        PourFor(10);
        Color preview = manager->aimNail->GetColor("_BaseColor");
        if (type == GameType::Game1)
        {
            EXPECT_EQ(preview, BLUE);
        }
        else
        {
            EXPECT_EQ(preview, salon::DyeManager::Instance()->AimColor()) << "Game4 previews the target, not the mix";
        }
    }
}

// Each channel is compared on its own against a limit of 0.4. Red alone fails against the white
// recipe, 0.5 off in green and blue, and passes against the pink one, only about 0.25 off.
TEST_F(DumpDyeManagerTest, MixIsRightWhenNoChannelIsOffByPointFourOrMore)
{
    struct Case
    {
        std::string second; // the other colour of a one-to-one recipe with red
        bool pourBoth;      // each cup for its share, or only red
        bool right;
    };
    // Target red + white = (1, 0.5, 0.5): red alone is 0.5 off. Red + pink (1, 0.5, 0.5) = (1, 0.25, 0.25).
    for (const Case& c : {Case{"#FFFFFF", true, true}, Case{"#FFFFFF", false, false}, Case{"#FF8080", false, true}})
    {
        Load({"#FF0000", c.second}, {1, 1});
        SelectAndHold(0);
        PourFor(120); // two seconds: red's share
        if (c.pourBoth)
        {
            SelectAndHold(1);
            // The same number of frames as red, so the weighted mean is the one-to-one recipe
            // itself.
            PourFor(120);
        }
        EXPECT_EQ(manager->DumpDyeRight(), c.right) << c.second << (c.pourBoth ? " both" : " red only");
    }
}

TEST_F(DumpDyeManagerTest, NailTextureStartsEachLevelFromItsPristineCopy)
{
    // Uses a small scene of its own, without Load, because only the two textures matter. They
    // start with different pixels, so equality afterwards can come only from the copy.
    SceneManager::Register("Nails",
                           [](Scene&)
                           {
                               GameObject* corner = GameObject::Create("DumpDyeManager");
                               GameObject::Create("emptyBottle", corner->transform);
                               auto* m = corner->AddComponent<DumpDyeManager>();
                               m->nailOrigin = Texture::Create(4, 4, Color(0.9f, 0.8f, 0.8f, 1));
                               m->nail = Texture::Create(4, 4, Color(0, 0, 1, 1)); // painted last level
                           });
    SceneManager::LoadSceneNow("Nails");
    DumpDyeManager* m = GameObject::FindObjectOfType<DumpDyeManager>();
    // No Step comes before this check, so the copy has to be made while the scene loads.
    EXPECT_EQ(m->nail->GetPixels(), m->nailOrigin->GetPixels());
}

// --- Vessels ---

TEST(DumpDyeColour, LiquidTopIsPalerAndTheBandIsNotClamped)
{
    Engine::Reset();
    Log::SetEcho(false);
    GameObject* cup = GameObject::Create("cup");
    cup->AddComponent<MeshRenderer>()->materials = {Material::Create(ShaderKind::Liquid)};
    auto* vessel = cup->AddComponent<salon::DumpDye>();

    // The value is kept and the saturation lowered, by 0.4 for the top and 0.2 for the band. Red
    // has saturation 1, so the top gets 0.6, giving (1, 0.4, 0.4), and the band 0.8, giving (1,
    // 0.2, 0.2).
    vessel->SetColor(RED);
    EXPECT_EQ(vessel->material->GetColor("_Color"), RED);
    EXPECT_EQ(vessel->material->GetColor("_TopColor"), Color(1, 0.4f, 0.4f, 1));
    EXPECT_EQ(vessel->material->GetColor("_TransitionColor"), Color(1, 0.2f, 0.2f, 1));

    // Saturation below 0.2: the band's saturation goes negative and its channels rise above the value.
    vessel->SetColor(Color(0.9f, 0.85f, 0.85f, 1));
    Color band = vessel->material->GetColor("_TransitionColor");
    EXPECT_GT(band.g, 0.9f);
    EXPECT_GT(band.b, 1.0f);
    EXPECT_EQ(vessel->material->GetColor("_TopColor"), Color(0.9f, 0.9f, 0.9f, 1)) << "top saturation stops at 0";

    vessel->InitDye("not a colour");
    EXPECT_EQ(vessel->color, Color(0.9f, 0.85f, 0.85f, 1)) << "an unparsable string keeps the colour";
    Engine::Reset();
    // The echo setting is switched back on for the tests that follow.
    Log::SetEcho(true);
}

TEST(DumpDyeColour, GetColorHandsAnEmptyVesselItsFirstColour)
{
    Engine::Reset();
    auto* vessel = GameObject::Create("bottle")->AddComponent<salon::DumpDye>();
    vessel->color = WHITE;
    // The first call returns its argument and clears isEmpty but does not write color. That is why
    // the second call gives the WHITE set above, and neither RED nor BLUE.
    EXPECT_EQ(vessel->GetColor(RED), RED);
    EXPECT_FALSE(vessel->isEmpty);
    EXPECT_EQ(vessel->GetColor(BLUE), WHITE);
    Engine::Reset();
}

// --- Liquid surface ---

namespace
{
// A single vessel with a half-full surface. The tests call Step on the component themselves, so
// each update has a known time step and no frame loop is involved.
class LiquidSurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Reset();
        vessel = GameObject::Create("vessel");
        vessel->AddComponent<MeshRenderer>()->materials = {Material::Create(ShaderKind::Liquid)};
        surface = vessel->AddComponent<salon::demo_20>();
        surface->height = 0.05f;
    }
    void TearDown() override { Engine::Reset(); }
    GameObject* vessel = nullptr;
    salon::demo_20* surface = nullptr;
};
} // namespace

TEST_F(LiquidSurfaceTest, LevelDropsAsTheVesselTipsAndFollowsItsWorldHeight)
{
    struct Case
    {
        float roll;
        float drop;
    };
    vessel->transform->localPosition = {1, 0.3f, 2};
    // The drop grows with the tilt up to 0.15 upside down. From a level of 0.05, the offsets are
    // 0.05, -0.025 and -0.1.
    for (Case c : {Case{0, 0}, Case{90, 0.075f}, Case{180, 0.15f}})
    {
        vessel->transform->SetLocalEulerAngles({0, 0, c.roll});
        surface->Step(FRAME);
        EXPECT_NEAR(surface->heightOffset, 0.05f - c.drop, 1e-5f) << "roll " << c.roll;
        // The shader takes a world height, so the vessel's y of 0.3 is added: 0.35, 0.275 and 0.2.
        // Its x and z play no part.
        EXPECT_NEAR(surface->material->GetFloat("_Height"), 0.3f + 0.05f - c.drop, 1e-5f);
        EXPECT_NEAR(surface->material->GetFloat("_TransitionDistance"), 0.3f + 0.05f - c.drop - surface->transitionDistance, 1e-5f);
    }
}

TEST_F(LiquidSurfaceTest, MovingSloshesTheSurfaceWhichThenSettles)
{
    for (int i = 0; i < 10; i++)
    {
        vessel->transform->localPosition.x -= 2.0f; // last - now = +2 a frame: 0.1 added a frame, the clamp
        surface->Step(FRAME);
    }
    // Ten pushes of at most 0.1 could reach 1.0. The lower bound leaves room for the settling that
    // goes on between them.
    EXPECT_GT(surface->wobbleAmountToAddX, 0.5f);
    EXPECT_NEAR(surface->wobbleAmountToAddZ, 0.0f, 1e-6f);
    // Ten seconds at rest, after which both the stored wobble and the value sent to the material
    // must have died away.
    for (int i = 0; i < 600; i++)
        surface->Step(FRAME);
    EXPECT_LT(std::abs(surface->wobbleAmountToAddX), 0.01f);
    EXPECT_LT(std::abs(surface->material->GetFloat("_TopX")), 0.01f);
}

TEST_F(LiquidSurfaceTest, TurningAcrossZeroDegreesIsASmallTurn)
{
    vessel->transform->SetLocalEulerAngles({0, 0, -0.5f});
    surface->Step(FRAME);
    // The first Step recorded the old angle but may also have added wobble. Clearing it leaves
    // only the effect of the one-degree turn.
    surface->wobbleAmountToAddX = 0;
    vessel->transform->SetLocalEulerAngles({0, 0, 0.5f});
    surface->Step(FRAME);
    // One degree of roll: 0.1 x (1 x 0.1) = 0.01, not the clamp's 0.1 of a 359-degree jump.
    EXPECT_NEAR(surface->wobbleAmountToAddX, 0.01f, 1e-3f);
}

TEST_F(LiquidSurfaceTest, HeightIsCappedAtFull)
{
    surface->height = 0.4f;
    surface->Step(FRAME);
    // The cap is written back to the field itself, so a caller that sets 0.4 reads 0.1 after the
    // next Step.
    EXPECT_FLOAT_EQ(surface->height, 0.1f);
}

// The raised cup is where a player presses to pour: a press on it pours (the stream starts with it), and
// the cup neither goes home nor flies in again.
TEST_F(DumpDyeManagerTest, PressingTheRaisedCupPoursInsteadOfRaisingItAgain)
{
    Load({"#FF0000", "#0000FF"}, {1, 1});
    SelectAndHold(0);
    Release();
    Step();
    ASSERT_FALSE(manager->isDyeMove);
    PressAt(CupOnScreen(0));
    Step(30);
    EXPECT_EQ(manager->curDumpDye.Get(), Cup(0));
    EXPECT_FALSE(manager->isDyeMove) << "the cup was sent on another flight";
    // 29 and not 30: the frame of the press starts the stream and pours nothing.
    EXPECT_NEAR(manager->FindProgress(Cup(0))->curHeight, 29 * PER_FRAME, PER_FRAME * 1.5f);
    Release();
    Step();
}
