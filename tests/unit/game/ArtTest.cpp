/*
 * Checks the models, textures, hands, customers and pens that the art code builds against the
 * sizes, tags, object paths and state names the game relies on. Each test starts in a newly loaded
 * empty scene with the models registered, builds what it needs, then probes it with rays or steps
 * its Animator for a number of frames. Colliders stay in the scene until they are destroyed and a
 * frame has passed, so tests that cast rays place their objects apart or clear them between
 * rounds.
 */
#include "game/scenes/art/Art.h"

#include "GameFixture.h"
#include "engine/GameObject.h"
#include "engine/Models.h"
#include "engine/SceneManager.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/G.h"
#include "game/scenes/Layout.h"
#include "game/scenes/art/NailShapes.h"

#include <cmath>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace salon;

namespace
{

class ArtTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The scene's builder does nothing, so the objects a test finds or hits are the ones it
        // made itself.
        engine::SceneManager::Register("ArtTestScene", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("ArtTestScene");
        art::RegisterModels();
    }
    void TearDown() override
    {
        // The model registry is static; clearing it keeps one test's models from reaching the
        // next.
        engine::Models::Clear();
        GameTest::TearDown();
    }

    // The ray reaches 10 units, far more than the 1 unit or less that the probes here start above
    // the table. The default mask ~0 takes in every layer; a test passes 1 << layer to see one
    // layer alone.
    static bool Hit(Vector3 from, Vector3 direction, engine::RaycastHit& hit, int mask = ~0)
    {
        return engine::Physics::Raycast(engine::Ray(from, direction), hit, 10.0f, mask);
    }
};

// Receives the page's end-of-turn event the way the page component does.
class TurnCounter : public engine::Component
{
public:
    int turns = 0;
    // Bound to an event name through AnimationEvents, so the clip calls it without knowing this
    // class.
    void Turned() { turns++; }
};

TEST_F(ArtTest, EveryModelMeshAndPictureTheConfigurationNamesResolves)
{
    // The loops below walk the loaded lists and would pass without checking anything if these were
    // empty, so a failed load ends the test here.
    ASSERT_TRUE(G::dc.LoadFromText(ShippedDocument(), "game_data")) << G::dc.loadError;
    const GameData& gd = G::dc.gd;
    for (const FingerNailData& d : gd.fingerNailDatas)
    {
        EXPECT_TRUE(engine::Models::LoadMesh(d.mashName)) << d.mashName;
        EXPECT_TRUE(engine::Texture::Load(d.iconName)) << d.iconName;
    }
    for (const NailData& d : gd.nailDatas)
    {
        EXPECT_TRUE(engine::Models::LoadMesh(d.nailName)) << d.nailName;
        // A design may have no picture, and an empty name is then not looked up.
        if (!d.diffuseTex.empty()) {
            EXPECT_TRUE(engine::Texture::Load(d.diffuseTex)) << d.diffuseTex;
        }
    }
    for (const PenTool& p : gd.penTools)
    {
        EXPECT_TRUE(engine::Texture::Load(p.iconName)) << p.iconName;
        GameObject* model = engine::Models::Load(p.mashName);
        ASSERT_TRUE(model) << p.mashName;
        GameObject* pen = GameObject::Instantiate(model);
        auto* animator = pen->GetComponent<engine::Animator>();
        ASSERT_TRUE(animator) << p.mashName;
        // Emptied right before SetBool, so a message found afterwards comes from setting the
        // parameter.
        engine::Log::Clear();
        animator->SetBool("Draw", true);
        EXPECT_TRUE(animator->GetBool("Draw")) << p.mashName << " has no bool \"Draw\"";
        EXPECT_TRUE(engine::Log::Texts().empty()) << p.mashName;
        // The copy's tip draws with the one shared tip material the pen recolours.
        engine::Transform* tip = pen->transform->Find("body/tip");
        ASSERT_TRUE(tip) << p.mashName;
        // Compares the material object, not its colour. If Instantiate gave each copy its own
        // material, recolouring the shared one would leave the pen's tip as it was.
        EXPECT_EQ(tip->gameObject->GetComponent<engine::MeshRenderer>()->sharedMaterial(), art::PenTipMaterial());
    }
}

TEST_F(ArtTest, NailPlatesSpreadOverTheTextureInsideTheUnpaintedBorder)
{
    // The border is two texels wide, turned into uv units. A size of 256, for example, would give
    // 2 / 256 = 0.0078 for lo and 0.9922 for hi.
    const float lo = 2.0f / art::NAIL_TEXTURE_SIZE, hi = 1.0f - 2.0f / art::NAIL_TEXTURE_SIZE;
    for (const std::string& shape : art::NailShapeNames())
    {
        std::shared_ptr<engine::Mesh> mesh = art::NailMesh(shape);
        ASSERT_TRUE(mesh->hasUV() && mesh->hasNormals()) << shape;
        // Each starts at the opposite end of the uv range, so the first vertex replaces both.
        engine::Vector2 min(1, 1), max(0, 0);
        for (const engine::Vector2& uv : mesh->uv())
        {
            min = glm::min(min, uv);
            max = glm::max(max, uv);
        }
        EXPECT_GE(min.x, lo) << shape;
        EXPECT_GE(min.y, lo) << shape;
        EXPECT_LE(max.x, hi) << shape;
        EXPECT_LE(max.y, hi) << shape;
        // The plate reaches the border on every side, so the whole marked area can be painted.
        EXPECT_LT(min.x, lo + 0.01f) << shape;
        EXPECT_GT(max.y, hi - 0.01f) << shape;

        // A probe straight down on the plate's middle finds its top, and the uv there lies mid-plate.
        GameObject* nail = GameObject::Create(shape);
        nail->AddComponent<engine::MeshFilter>()->mesh = mesh;
        nail->AddComponent<engine::MeshCollider>();
        nail->transform->localPosition = Vector3(0, 0, 0);
        engine::RaycastHit hit;
        ASSERT_TRUE(Hit({0, 1, 0}, {0, -1, 0}, hit)) << shape;
        EXPECT_GT(hit.point.y, 0.08f) << shape; // the crown, not the underside
        // The crown lies over the middle of the plate, so u must be close to one half. The range
        // for v is wider, since shapes differ in length around the origin.
        EXPECT_NEAR(hit.textureCoord.x, 0.5f, 0.02f) << shape;
        EXPECT_GT(hit.textureCoord.y, 0.2f) << shape;
        EXPECT_LT(hit.textureCoord.y, 0.8f) << shape;
        // The next shape is built at the same spot. The old plate has to be gone, which takes a
        // frame, or the next ray could hit it instead.
        GameObject::Destroy(nail);
        Step(1);
    }
}

TEST_F(ArtTest, StampsAndMasksHaveTheSizesThePenRelies)
{
    const auto& stamps = art::PenStamps();
    const auto& normals = art::PenStampNormals();
    ASSERT_FALSE(stamps.empty());
    ASSERT_EQ(stamps.size(), normals.size());
    for (size_t j = 0; j < stamps.size(); j++)
    {
        EXPECT_EQ(stamps[j]->width(), art::STAMP_SIZE);
        EXPECT_EQ(normals[j]->width(), stamps[j]->width());
        EXPECT_EQ(normals[j]->height(), stamps[j]->height());
        int brush = 0;
        for (const Color& c : stamps[j]->GetPixels())
            brush += c.r >= 0.5f;
        // Area of a circle from its diameter, pi / 4 * d * d. A diameter of 10 would give 78.5
        // pixels, and the 10 % allowance of 7.9 absorbs the ragged edge of a disc made of whole
        // pixels.
        const float round = engine::Mathf::PI * 0.25f * art::BRUSH_DIAMETER * art::BRUSH_DIAMETER;
        EXPECT_NEAR(brush, round, round * 0.1f) << "stamp " << j;
        // Outside the brush the relief is flat, so a stamp never dents the sheet beyond its paint.
        EXPECT_EQ(normals[j]->GetPixel(0, 0), normals[j]->GetPixel(art::STAMP_SIZE - 1, art::STAMP_SIZE - 1));
    }
    art::PaintTextures& t = art::ScenePaintTextures();
    EXPECT_EQ(t.canvas->width(), t.canvasNormal->width());
    EXPECT_EQ(t.page->height(), t.pageNormal->height());
    // These are used together with the nail texture, so a pixel coordinate must mean the same
    // place in each of them.
    for (const auto& same : {t.nailOrigin, t.hand, art::NailMaskTexture()})
    {
        EXPECT_EQ(same->width(), t.nail->width());
        EXPECT_EQ(same->height(), t.nail->height());
    }
    EXPECT_LT(art::NailPenStamp()->width(), t.nail->width() / 2);
    // The hand layer starts white but with zero alpha, so it holds no paint yet.
    EXPECT_EQ(t.hand->GetPixel(64, 64), Color(1, 1, 1, 0));
    // The mask marks everything the pen may paint on the nail: all but the two-pixel border.
    int marked = 0;
    for (const Color& c : art::NailMaskTexture()->GetPixels())
        marked += c.r > 0.5f;
    // Two pixels are lost on each of two opposite sides, hence 4. A size of 256 would leave 252 *
    // 252 = 63504 marked pixels.
    const int inner = art::NAIL_TEXTURE_SIZE - 4;
    EXPECT_EQ(marked, inner * inner);
}

TEST_F(ArtTest, PaintTexturesAreFreshForEverySceneLoad)
{
    // A copy, not a reference: its shared pointers keep the first textures alive across the
    // reload, so the new ones cannot be given the same addresses and the inequality checks below
    // mean something.
    art::PaintTextures first = art::ScenePaintTextures();
    EXPECT_EQ(art::ScenePaintTextures().canvas, first.canvas);
    // Read before painting, as the reference for the reloaded canvas.
    const Color clean = first.canvas->GetPixel(10, 10);
    first.canvas->SetPixel(10, 10, Color(1, 0, 0, 0));
    first.nail->SetPixel(10, 10, Color(0, 0, 1, 0));

    engine::SceneManager::LoadSceneNow("ArtTestScene");
    art::PaintTextures& second = art::ScenePaintTextures();
    EXPECT_NE(second.canvas, first.canvas);
    EXPECT_NE(second.nail, first.nail);
    EXPECT_EQ(second.canvas->GetPixel(10, 10), clean);
    // The nail has no single clean colour to compare with, so it is held against the untouched
    // original of its own set.
    EXPECT_EQ(second.nail->GetPixel(10, 10), second.nailOrigin->GetPixel(10, 10));
}

TEST_F(ArtTest, SheetsMapUvZeroToTheirNearLeftCorner)
{
    GameObject* paper = art::BuildPracticePaper(nullptr, {1, 0, 1});
    EXPECT_EQ(paper->tag, G::Tag::PAPER);
    EXPECT_EQ(paper->layer, G::Layer::PAPER);
    art::PagePair pair = art::BuildPagePair(nullptr);
    // Moved away from the practice paper, which stands at x = 1, so a ray over one sheet cannot
    // meet the other.
    pair.root->transform->localPosition = {-2, 0, 0};
    EXPECT_EQ(pair.page->tag, G::Tag::PAPER);
    EXPECT_EQ(pair.page->layer, G::Layer::PAPER);
    // Without a collider the blank sheet cannot answer a ray meant for the page.
    EXPECT_FALSE(pair.blank->GetComponent<engine::MeshCollider>());

    struct Case
    {
        Vector3 corner; // world, -x/-z corner of the sheet
        Vector3 far;    // world, +x/+z corner
    };
    // The paper is centred on its position, so its corners lie half a width and half a depth away.
    // The page's footprint is given as offsets from its root instead and needs only the root's x
    // added.
    const float w = layout::PAPER_WIDTH * 0.5f, d = layout::PAPER_DEPTH * 0.5f;
    const Vector3 lo = layout::PAGE_FOOTPRINT_MIN, hi = layout::PAGE_FOOTPRINT_MAX;
    for (const Case& c : {Case{{1 - w, 0, 1 - d}, {1 + w, 0, 1 + d}}, Case{{-2 + lo.x, 0, lo.z}, {-2 + hi.x, 0, hi.z}}})
    {
        // Moves the ray just inside the sheet, as a hit exactly on an edge is not certain. The
        // shift is small enough to stay within the 0.05 of uv allowed below.
        const Vector3 inset(0.01f, 0, 0.01f);
        engine::RaycastHit hit;
        ASSERT_TRUE(Hit(c.corner + inset + Vector3(0, 1, 0), {0, -1, 0}, hit, 1 << G::Layer::PAPER));
        EXPECT_LT(hit.textureCoord.x, 0.05f);
        EXPECT_LT(hit.textureCoord.y, 0.05f);
        ASSERT_TRUE(Hit(c.far - inset + Vector3(0, 1, 0), {0, -1, 0}, hit, 1 << G::Layer::PAPER));
        EXPECT_GT(hit.textureCoord.x, 0.95f);
        EXPECT_GT(hit.textureCoord.y, 0.95f);
    }
}

TEST_F(ArtTest, PageTurnLiftsTheRightEdgeOverAndCallsTheResetAtItsEnd)
{
    // Ties the event name in the page's clip to the counter's method, before the clip is played.
    engine::AnimationEvents::Register("UpdataBind", &TurnCounter::Turned);
    art::PagePair pair = art::BuildPagePair(nullptr);
    // Sits on the hinge, next to the Animator whose clip raises the event.
    auto* counter = pair.hinge->AddComponent<TurnCounter>();
    auto* animator = pair.hinge->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    Step(2);
    animator->Play("Bend");
    // Half the clip in frames of 1/60 s, cut to a whole number. A clip of 0.5 s, for example,
    // would give 15.
    Step(static_cast<int>(art::PAGE_BEND_SECONDS * 0.5f * 60));
    // Halfway the page stands up: its right edge is high above the hinge.
    engine::MeshRenderer* page = pair.page->GetComponent<engine::MeshRenderer>();
    EXPECT_GT(page->bounds().max().y, 0.3f);
    EXPECT_EQ(counter->turns, 0);
    // Both halves were cut to whole frames and may fall short together, so three more frames carry
    // the clip past its end and its event.
    Step(static_cast<int>(art::PAGE_BEND_SECONDS * 0.5f * 60) + 3);
    EXPECT_EQ(counter->turns, 1);
    EXPECT_LT(page->bounds().max().x, pair.hinge->transform->position().x + 0.01f); // over to the left
    // The turned page stays on the left until Idle is played, which lays it flat for the next
    // turn.
    animator->Play("Idle");
    Step(1);
    EXPECT_NEAR(page->bounds().max().y, pair.root->transform->position().y, 0.01f); // flat again
}

TEST_F(ArtTest, PotsShowTheirDyeLastAndCatchTheTapRay)
{
    GameObject* pot = art::BuildDyePot("pot", nullptr);
    EXPECT_EQ(pot->tag, G::Tag::COLOR);
    EXPECT_FLOAT_EQ(pot->transform->localScale.x, art::POT_SCALE);
    // The visible jar is the root's first child, while the tag is on the root.
    auto* jar = pot->transform->GetChild(0)->gameObject->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(jar);
    ASSERT_GE(jar->materialCount(), 2);
    // The pot colours "_BaseColor" of its last material; the shader must show exactly that colour.
    auto dye = jar->materials.back();
    EXPECT_FALSE(dye->HasProperty("_Color"));
    // A transparent material would let what lies behind it mix into the dye colour.
    EXPECT_NE(dye->shader, engine::ShaderKind::Transparent);
    engine::Transform* tips = pot->transform->Find("TipsPoint");
    ASSERT_TRUE(tips);
    EXPECT_NEAR(tips->localPosition.y, art::POT_TIPS_POINT_Y, 1e-6f);
    engine::RaycastHit hit;
    ASSERT_TRUE(Hit({0, 1, 0}, {0, -1, 0}, hit));
    // The ray must report the root, since that is the object with the COLOR tag; a hit on the
    // child would come back untagged.
    EXPECT_EQ(hit.gameObject.Get(), pot);
}

TEST_F(ArtTest, PaintableHandsCarryTaggedCollidersAndTheNailTopStaysUnderTheProbe)
{
    // The hands stand 3 units apart so that each ray meets one of them. The last argument makes a
    // customer's hand paintable: the drawn one gets a nail collider, the target only a mesh to
    // look at.
    art::Hand drawn = art::BuildCustomerHand("finger3_draw", nullptr, {0, 0, 0}, true);
    art::Hand target = art::BuildCustomerHand("finger3", nullptr, {3, 0, 0}, false);
    art::Hand view = art::BuildNailViewHand(nullptr, {6, 0, 0}, {0, 21.6f, 0});
    for (const art::Hand& h : {drawn, view})
    {
        EXPECT_EQ(h.nail->tag, G::Tag::NAIL);
        EXPECT_EQ(h.skin->tag, G::Tag::HAND);
        EXPECT_EQ(h.nail->layer, G::Layer::PAPER);
        EXPECT_TRUE(h.nail->GetComponent<engine::MeshCollider>());
        EXPECT_TRUE(h.skin->GetComponent<engine::MeshCollider>());
    }
    EXPECT_FALSE(target.nail->GetComponent<engine::MeshCollider>());
    EXPECT_TRUE(target.nail->GetComponent<engine::MeshFilter>());

    // The customer's nail top is where the layout puts it, below the pen's probe origin (0.15).
    engine::RaycastHit hit;
    const Vector3 nail = layout::FINGER3_DRAW_NAIL_LOCAL;
    // The drawn hand stands at the origin, so its local nail position is also the world position.
    // The ray starts at the height the pen probes from: a nail reaching above 0.15 would be
    // missed.
    ASSERT_TRUE(Hit({nail.x, 0.15f, nail.z}, {0, -1, 0}, hit, 1 << G::Layer::PAPER));
    EXPECT_EQ(hit.gameObject.Get(), drawn.nail);
    EXPECT_NEAR(hit.point.y, nail.y, 0.006f);
    // Just beside the nail the probe lands on paintable skin.
    ASSERT_TRUE(Hit({nail.x + layout::FINGER3_WIDTH * 0.45f, 0.15f, nail.z}, {0, -1, 0}, hit, 1 << G::Layer::PAPER));
    EXPECT_EQ(hit.gameObject.Get(), drawn.skin);
    // The nail-view nail lies low on the table with its plate centred on the hand's root.
    ASSERT_TRUE(Hit({6, 0.15f, 0}, {0, -1, 0}, hit, 1 << G::Layer::PAPER));
    EXPECT_EQ(hit.gameObject.Get(), view.nail);
    EXPECT_LT(hit.point.y, 0.04f);
}

TEST_F(ArtTest, CustomersReactReturnToIdleAndHoldTheLastReaction)
{
    // State names are looked up by their exact text, odd spellings included, so they must match
    // the built animator letter for letter.
    const char* reactions[] = {"female_Reach out", "female_idle_on_chair@happy", "female_idle_on_chair@vreyhappy",
                               "female_idle_on_chair@angry"};
    for (int v = 0; v < art::CUSTOMER_VARIANTS; v++)
    {
        GameObject* c = art::BuildCustomer("character", nullptr, v);
        auto* animator = c->GetComponent<engine::Animator>();
        ASSERT_TRUE(animator);
        for (const char* state : reactions)
            EXPECT_TRUE(animator->HasState(state)) << state;
        // One frame lets the animator enter its first state before it is asked for it.
        Step(1);
        EXPECT_TRUE(animator->IsInState("Idle"));

        // A live reaction shows on the face, then settles back to idle.
        animator->Play("female_idle_on_chair@angry");
        Step(1);
        EXPECT_TRUE(c->transform->Find("body/spine/head/mouthFrown")->gameObject->activeSelf());
        EXPECT_FALSE(c->transform->Find("body/spine/head/mouthSmile")->gameObject->activeSelf());
        // 180 frames are 3 s, enough for the reaction to end and fall back while the "Idle"
        // parameter is still on.
        Step(60 * 3);
        EXPECT_TRUE(animator->IsInState("Idle"));
        EXPECT_TRUE(c->transform->Find("body/spine/head/mouthSmile")->gameObject->activeSelf());

        // At the level's end "Idle" is off: the cheer keeps going, arms up.
        animator->SetBool("Idle", false);
        animator->Play("female_idle_on_chair@vreyhappy");
        // 5 s, longer than the 3 s after which the reaction above had returned, so staying in the
        // cheer is due to the parameter and not to a long clip.
        Step(60 * 5);
        EXPECT_TRUE(animator->IsInState("female_idle_on_chair@vreyhappy"));
        engine::Transform* arm = c->transform->Find("body/spine/armR");
        engine::Transform* shoulder = arm;
        // The elbow hangs below the shoulder joint in the hierarchy, so a higher world position
        // means that the upper arm is raised.
        EXPECT_GT(arm->Find("elbow")->position().y, shoulder->position().y);
        GameObject::Destroy(c);
        Step(1);
    }
}

TEST_F(ArtTest, PenPressesItsTipDownWhileDrawing)
{
    GameObject* pen = art::BuildPen("pen_classic", nullptr);
    auto* animator = pen->GetComponent<engine::Animator>();
    Step(1);
    engine::Transform* body = pen->transform->Find("body");
    // Taken after one animated frame, so it is the height of the resting pose and not the one the
    // pen was built with.
    const float rest = body->position().y;
    animator->SetBool("Draw", true);
    Step(2);
    // The drop must be more than 0.02, while the way back is held to 1e-5: the press may not leave
    // the pen lower after each stroke.
    EXPECT_LT(body->position().y, rest - 0.02f);
    animator->SetBool("Draw", false);
    Step(2);
    EXPECT_NEAR(body->position().y, rest, 1e-5f);
}

TEST_F(ArtTest, DesignPicturesAverageToTheirRecipesMixColour)
{
    ASSERT_TRUE(G::dc.LoadFromText(ShippedDocument(), "game_data")) << G::dc.loadError;
    for (const NailData& d : G::dc.gd.nailDatas)
    {
        // Designs without a picture have nothing to average.
        if (d.diffuseTex.empty()) continue;
        std::shared_ptr<engine::Texture> picture = engine::Texture::Load(d.diffuseTex);
        ASSERT_TRUE(picture) << d.diffuseTex;
        Color sum(0, 0, 0, 0);
        for (const Color& c : picture->GetPixels())
            sum += c;
        // Plain mean over the pixels, channel by channel. A picture half pure red and half pure
        // blue would give (0.5, 0, 0.5).
        const Color mean = sum / static_cast<float>(picture->width() * picture->height());
        // A colour text that cannot be parsed becomes clear, with zero in each channel, so the
        // comparison fails for a picture that is not nearly black.
        const Color mix = Color::ParseHtml(d.mixColor).value_or(Color::clear());
        // Red, green and blue are compared and alpha is left out. The tolerance of 0.03 is about 8
        // steps of 255.
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(mean[k], mix[k], 0.03f) << d.diffuseTex << " channel " << k;
    }
}

} // namespace
