// Preview scenes of the art: every model on a table under the game's light rig, for screenshots.
#include "game/scenes/art/ArtPreview.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/scenes/art/Art.h"
#include "game/scenes/art/ArtKit.h"
#include "game/scenes/art/NailShapes.h"

#include <string>

namespace salon::art
{

namespace
{

// Plays one animator state once the scene runs (the animator starts its default state on enable).
class PreviewState : public engine::Component
{
public:
    std::string state; // animator state to show
    bool draw = false; // pen models: the "Draw" bool

protected:
    void Start() override
    {
        // The animator is looked up on this component's own object, so PreviewState has to be
        // added to the object that carries it. Without one, nothing happens.
        auto* animator = GetComponent<engine::Animator>();
        if (!animator) return;
        // An empty name leaves the animator in the state it is already in.
        if (!state.empty()) animator->Play(state);
        // The parameter is written only to switch it on; false leaves the animator's own value
        // alone.
        if (draw) animator->SetBool("Draw", true);
    }
};

// Common setup that each scene below calls before placing its models: lights, one camera and a
// coloured sky dome. The sky argument picks a colour pair, and the camera pose decides what the
// scene frames.
void Stage(Vector3 cameraPos, Vector3 cameraEuler, int sky)
{
    BuildLights();

    GameObject* cameraObject = kit::Empty("Main Camera", nullptr, cameraPos, cameraEuler);
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 60;
    camera->horizontalFieldOfView = 36;
    // The close-up scenes put the camera about half a unit from the models, so the near plane has
    // to be tight; the far plane leaves room for the customer scenes, which are many units deep.
    camera->nearClipPlane = 0.01f;
    camera->farClipPlane = 200;

    // TOPS and BOTTOMS are read with the same index, so entry i of one belongs with entry i of the
    // other, and both must keep eight entries to suit the remainder below.
    static const char* TOPS[] = {"#E090C0", "#9971E0", "#E7B26A", "#A0F1D6",
                                 "#8AC2F1", "#637289", "#9AB3B0", "#6B97FF"};
    static const char* BOTTOMS[] = {"#D6559C", "#C9AAFE", "#FEAAB2", "#8FE5BD",
                                    "#97BEFE", "#89637C", "#114325", "#4E6BCE"};
    GameObject* dome = BuildSkyDome(nullptr, 60);
    auto skyMaterial = SkyMaterialOf(dome);
    // The remainder wraps larger numbers, so 9 gives pair 1; sky must not be negative. The parsed
    // colour is dereferenced directly, so each table entry has to be a valid HTML colour.
    skyMaterial->SetColor("_Top", *Color::ParseHtml(TOPS[sky % 8]));
    skyMaterial->SetColor("_Bottom", *Color::ParseHtml(BOTTOMS[sky % 8]));
}

// Sets one colour property on one material slot of the object's mesh renderer. An object without a
// renderer is left as it is, but the html text must parse.
void Colour(GameObject* object, int materialIndex, const std::string& property, const char* html)
{
    auto* renderer = object->GetComponent<engine::MeshRenderer>();
    if (renderer) renderer->material(materialIndex)->SetColor(property, *Color::ParseHtml(html));
}

void Props(engine::Scene&)
{
    // Pitched down 42 degrees from height 0.85, the view centre meets y = 0 near z = 0.19, between
    // the pots at z = -0.3 and the bottle at 0.25.
    Stage({0, 0.85f, -0.75f}, {42, 0, 0}, 0);
    BuildTable("table", nullptr, {-1, -0.06f, -1}, {1, 0, 1.2f}, palette::WOOD, true, -0.9f);
    // The table top is at y = 0, the cloth at 0.002 and the cups and bottle at 0.007. These small
    // steps keep flat surfaces from sharing a plane, which would make them flicker.
    GameObject* cloth = BuildCloth(nullptr, {0.0f, 0.002f, 0.15f});
    cloth->transform->localScale = Vector3(2.2f);
    SkyMaterialOf(cloth)->SetColor("_Top", *Color::ParseHtml("#FFE3EE"));
    SkyMaterialOf(cloth)->SetColor("_Bottom", *Color::ParseHtml("#F6B8CF"));

    const char* colours[] = {"#FF6F61", "#FFD166", "#6EC6FF", "#7BD389", "#CE93D8"};
    // The x positions run from -0.2 to 0.2 in steps of 0.1, so the row is centred on the camera.
    for (int i = 0; i < 5; i++)
    {
        GameObject* pot = BuildDyePot("pot", nullptr);
        pot->transform->localPosition = {-0.2f + 0.1f * static_cast<float>(i), 0.004f, -0.3f};
        // The colour goes to material slot 1 of the pot's first child, so this depends on the
        // child order and material order that BuildDyePot produces.
        Colour(pot->transform->GetChild(0)->gameObject, 1, "_BaseColor", colours[i]);
    }
    // The cups reuse the first three pot colours and stand at x = 0.15, 0.25 and 0.35, with
    // _Height values of 0.05, 0.06 and 0.07.
    for (int i = 0; i < 3; i++)
    {
        GameObject* cup = BuildCup("cup", nullptr, *Color::ParseHtml(colours[i]));
        cup->transform->localPosition = {0.15f + 0.1f * static_cast<float>(i), 0.007f, 0.05f};
        auto* renderer = cup->GetComponent<engine::MeshRenderer>();
        renderer->material()->SetFloat("_Height", 0.05f + 0.01f * static_cast<float>(i));
    }
    GameObject* bottle = BuildBottle("bottle", nullptr);
    bottle->transform->localPosition = {0.33f, 0.007f, 0.25f};
    auto liquid = bottle->GetComponent<engine::MeshRenderer>()->material();
    liquid->SetColor("_Color", *Color::ParseHtml("#FF9B9C"));
    liquid->SetColor("_TopColor", *Color::ParseHtml("#FFD8D8"));
    liquid->SetColor("_TransitionColor", *Color::ParseHtml("#FFB8B8"));
    liquid->SetFloat("_Height", 0.07f);
    liquid->SetFloat("_TransitionDistance", -0.03f);

    GameObject* paper = BuildPracticePaper(nullptr, {-0.27f, 0.012f, 0.18f});
    paper->transform->localScale = Vector3(0.6f);
    auto design = DesignNailMaterial("design");
    design->SetTexture("_DiffuseTex", engine::Texture::Load("nail_tex_dots_peony"));
    Hand finger = BuildReferenceFinger(nullptr, {0.02f, 0, 0.05f}, design);
    finger.root->transform->localScale = Vector3(0.7f);

    PenTipMaterial()->SetColor("_BaseColor", *Color::ParseHtml("#E76F9A"));
    GameObject* pen = BuildPen("pen_classic", nullptr);
    pen->transform->localPosition = {0.05f, 0.05f, -0.16f};
}

void Pens(engine::Scene&)
{
    Stage({0, 0.42f, -0.42f}, {40, 0, 0}, 4);
    BuildTable("table", nullptr, {-1, -0.06f, -1}, {1, 0, 1.2f}, palette::WOOD);
    // The tip colour is set once ahead of the loop, as PenTipMaterial takes no pen to tell one
    // from another.
    PenTipMaterial()->SetColor("_BaseColor", *Color::ParseHtml("#FF6F61"));
    const std::vector<std::string>& pens = PenModelNames();
    for (size_t i = 0; i < pens.size(); i++)
    {
        GameObject* pen = BuildPen(pens[i], nullptr);
        // Pens stand 0.06 apart from x = -0.21, so an eighth pen would be at 0.21 and the row
        // would be centred.
        const float x = -0.21f + 0.06f * static_cast<float>(i);
        pen->transform->localPosition = {x, 0.0f, 0.0f};
        // Pens with an odd index get the "Draw" bool and those with an even index do not, so
        // neighbours show the two settings side by side.
        pen->AddComponent<PreviewState>()->draw = i % 2 == 1;
    }
}

void Nails(engine::Scene&)
{
    // The camera looks almost straight down, with its centre near z = 0, between the two rows of
    // nails at z = -0.05 and 0.08.
    Stage({0, 0.5f, -0.02f}, {88, 0, 0}, 2);
    BuildTable("table", nullptr, {-1, -0.06f, -1}, {1, 0, 1.2f}, palette::WOOD);
    // Indexed by shape, so this list needs at least as many entries as NailShapeNames returns;
    // there are ten here.
    const char* textures[] = {"nail_tex_stripes_raspberry", "nail_tex_dots_apricot",  "nail_tex_hearts_periwinkle",
                              "nail_tex_marble_mauve",      "nail_tex_glitter_coral", "nail_tex_gradient_latte",
                              "nail_tex_stripes_seafoam",   "nail_tex_dots_peony",    "nail_tex_marble_opal",
                              "nail_tex_glitter_sunrise"};
    const std::vector<std::string>& shapes = NailShapeNames();
    for (size_t i = 0; i < shapes.size(); i++)
    {
        // Each shape is placed twice at the same x: with a design texture in the far row and with
        // the nailOrigin texture in the near row, so the two can be compared directly.
        auto design = DesignNailMaterial("design");
        design->SetTexture("_DiffuseTex", engine::Texture::Load(textures[i]));
        kit::Solid("nail", nullptr, NailMesh(shapes[i]), design,
                   {-0.21f + 0.06f * static_cast<float>(i), 0.002f, 0.08f}, {0, 0, 0}, Vector3(0.05f));
        auto bare = DesignNailMaterial("bare");
        bare->SetTexture("_DiffuseTex", ScenePaintTextures().nailOrigin);
        kit::Solid("nail", nullptr, NailMesh(shapes[i]), bare, {-0.21f + 0.06f * static_cast<float>(i), 0.002f, -0.05f},
                   {0, 0, 0}, Vector3(0.05f));
    }
}

void Hands(engine::Scene&)
{
    Stage({0.05f, 1.1f, -0.55f}, {62, 0, 0}, 3);
    BuildTable("table", nullptr, {-1.5f, -0.06f, -1.5f}, {1.5f, 0, 2.2f}, palette::WOOD);
    auto design = DesignNailMaterial("design");
    design->SetColor("_BaseColor", *Color::ParseHtml("#FF8FB1"));
    // The customer's painted hand: paint a stripe on its nail and a spill on the skin to see both.
    Hand drawn = BuildCustomerHand("finger3_draw", nullptr, {0.3f, 0, 1.4f}, true);
    // Held by reference, so the pixels below go into the scene's own paint textures and not into a
    // copy.
    PaintTextures& t = ScenePaintTextures();
    // The stripe covers the full height and the lower half of the x range. Apply follows once
    // after the loop, not per pixel.
    for (int y = 0; y < NAIL_TEXTURE_SIZE; y++)
        for (int x = 0; x < NAIL_TEXTURE_SIZE / 2; x++)
            t.nail->SetPixel(x, y, Color(0.42f, 0.78f, 1.0f, 0));
    t.nail->Apply();
    // The spill is a 30 by 30 block, x from 80 to 109 and y from 40 to 69, so the hand texture
    // must be at least 110 by 70.
    for (int y = 40; y < 70; y++)
        for (int x = 80; x < 110; x++)
            t.hand->SetPixel(x, y, Color(0.42f, 0.78f, 1.0f, 0));
    t.hand->Apply();
    Hand target = BuildCustomerHand("finger3", nullptr, {-0.2f, 0, 1.2f}, false, design);
    (void)drawn;
    (void)target;
    // This finger is given the same design material as the hand above, so a change to that
    // material reaches both.
    Hand finger = BuildReferenceFinger(nullptr, {-0.25f, 0, -0.05f}, design);
    (void)finger;
    Hand nailView = BuildNailViewHand(nullptr, {0.2f, 0, -0.05f}, {0, 21.6f, 0});
    (void)nailView;
}

void Customers(engine::Scene&)
{
    // All four side by side, from further back than the game's overview.
    Stage({0, 6.5f, -22}, {5, 0, 0}, 0);
    BuildTable("table", nullptr, {-3, -0.06f, -1}, {3, 0, 4.5f}, palette::WOOD, true, -9);
    // Indexed by customer variant, so CUSTOMER_VARIANTS must not exceed these four entries. The
    // names go to the animator unchanged, "vreyhappy" included.
    const char* states[] = {"Idle", "female_idle_on_chair@happy", "female_idle_on_chair@vreyhappy",
                            "female_idle_on_chair@angry"};
    for (int i = 0; i < CUSTOMER_VARIANTS; i++)
    {
        GameObject* c = BuildCustomer("character" + std::to_string(i + 1), nullptr, i);
        // The x positions are -6.3, -2.1, 2.1 and 6.3, which centres four customers on the camera.
        c->transform->localPosition = {-6.3f + 4.2f * static_cast<float>(i), -9, 7};
        // The camera looks along +z, and the half turn points the customer's own forward axis back
        // towards it.
        c->transform->SetLocalEulerAngles({0, 180, 0});
        c->transform->localScale = Vector3(12);
        c->AddComponent<PreviewState>()->state = states[i];
    }
}

void Customer(engine::Scene&)
{
    // One customer as the Game3 overview sees her.
    Stage({0, 7.3f, -7.3f}, {13, 0, 0}, 1);
    BuildTable("table", nullptr, {-3, -0.06f, -1}, {3, 0, 4.5f}, palette::WOOD, true, -9);
    GameObject* c = BuildCustomer("character1", nullptr, 0);
    // Height, depth, turn and scale match the Customers scene, so the two views differ in camera,
    // sky, x position and animator state.
    c->transform->localPosition = {0, -9, 7};
    c->transform->SetLocalEulerAngles({0, 180, 0});
    c->transform->localScale = Vector3(12);
    c->AddComponent<PreviewState>()->state = "female_Reach out";
}

} // namespace

// Ties each scene name to the function that fills the scene. It has to run before one of these
// names is requested.
void RegisterPreviewScenes()
{
    engine::SceneManager::Register("ArtPreview", Props);
    engine::SceneManager::Register("ArtPreview/Pens", Pens);
    engine::SceneManager::Register("ArtPreview/Nails", Nails);
    engine::SceneManager::Register("ArtPreview/Hands", Hands);
    engine::SceneManager::Register("ArtPreview/Customers", Customers);
    engine::SceneManager::Register("ArtPreview/Customer", Customer);
}

} // namespace salon::art
