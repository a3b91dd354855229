#pragma once

#include "engine/Color.h"
#include "engine/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Material;
class Mesh;
class Texture;
class Transform;
} // namespace engine

// The game's art, made by code: meshes, models, materials, the painted textures and the stage pieces the
// scene builders place. The pictures the configuration names (shop icons "icon_" + shape or pen, nail
// designs "nail_tex_...") are PNGs under assets/Texture/ drawn by tools/make_textures; the play screen's
// widgets and glyphs are drawn in code by the HUD (game/scenes/HudArt). Sounds are WAVs under
// assets/Sound/ made by tools/make_sounds.sh. "ArtPreview" and "ArtPreview/..." scenes show it all.
//
// Conventions of every builder here: the new object is created under `parent` (null: the scene root) at
// local identity unless a position is given, named as stated, and carries no game component; the caller
// adds those (Paper, Dye, DumpDye, ...) and the colliders said to be theirs. Sizes in scene units;
// "up" is local +y; every mesh has smooth normals and uvs.
namespace salon::art
{

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// --- Registration ---------------------------------------------------------------------------------------

// Registers every model and mesh the configuration names: the nail shapes ("Model/" + mashName and
// "Model/" + nailName, meshes) and the pen models ("Model/" + PenTool.mashName, models), plus the
// "ArtPreview" scene. Idempotent; call before the first scene load and before validating.
void Register();
// Only the models and meshes (what validation needs).
void RegisterModels();

// The nail shape names that have a mesh, in shop order ("nail_round", "nail_oval", ...).
const std::vector<std::string>& NailShapeNames();
// The pen model names, in shop order ("pen_classic", "pen_fineliner", ...).
const std::vector<std::string>& PenModelNames();

// --- Palette --------------------------------------------------------------------------------------------

// Albedos: the renderer's light rig lifts a face toward the key by about 1.25, so these sit a little below
// the colours seen.
namespace palette
{
inline constexpr Color WOOD{0.8f, 0.64f, 0.5f, 1};        // warm light table top
inline constexpr Color WOOD_DARK{0.64f, 0.48f, 0.38f, 1}; // legs, rims
inline constexpr Color MARBLE{0.78f, 0.72f, 0.78f, 1};    // the page desk
inline constexpr Color SKIN{0.9f, 0.72f, 0.62f, 1};       // default customer skin
inline constexpr Color NAIL_BARE{0.92f, 0.62f, 0.66f, 1}; // an unpainted nail plate (lit, it reads soft pink)
inline constexpr Color PAPER{0.98f, 0.97f, 0.94f, 1};     // off-white sheet
inline constexpr Color GLASS{0.86f, 0.93f, 1.0f, 0.28f};  // jars, cups and bottle (alpha = opacity)
} // namespace palette

// --- Textures -------------------------------------------------------------------------------------------

// Painted textures are written at run time, so each scene load takes fresh ones from the per-scene set:
// the first call in a scene makes them (held by a hidden object "PaintTextures" of the active scene), later
// calls in that scene return the same ones, and a new scene gets new ones.
struct PaintTextures
{
    std::shared_ptr<engine::Texture> canvas;       // 512 x 512 off-white sheet ("_BaseTex"), for the practice paper
    std::shared_ptr<engine::Texture> canvasNormal; // 512 x 512 flat normals ("_DecalNormalMap")
    std::shared_ptr<engine::Texture> page;         // 512 x 512 off-white sheet of the Game2 page
    std::shared_ptr<engine::Texture> pageNormal;   // 512 x 512 flat normals of the Game2 page
    std::shared_ptr<engine::Texture> nail;         // NAIL_TEXTURE_SIZE square: Pen.nail = DumpDyeManager.nail
    std::shared_ptr<engine::Texture> nailOrigin;   // same size: the unpainted nail (DumpDyeManager.nailOrigin)
    std::shared_ptr<engine::Texture> hand;         // same size: the hand decal, (1, 1, 1, 0) = clean skin
};
PaintTextures& ScenePaintTextures();

inline constexpr int CANVAS_SIZE = 512;       // canvas and its normal decal, pixels
inline constexpr int NAIL_TEXTURE_SIZE = 128; // nail, nailOrigin, nailMask, hand, pixels
inline constexpr int STAMP_SIZE = 128;        // canvas stamps (Pen.withd = height = 128)
inline constexpr int BRUSH_DIAMETER = 64;     // the round brush inside a canvas stamp, pixels

// Fresh textures (each call makes new ones; ScenePaintTextures uses these).
std::shared_ptr<engine::Texture> NewCanvasTexture();       // off-white with a faint grain
std::shared_ptr<engine::Texture> NewCanvasNormalTexture(); // flat (0.5, 0.5, 1, 1)
std::shared_ptr<engine::Texture> NewNailTexture();         // the unpainted plate: soft pink with a pale moon
std::shared_ptr<engine::Texture> NewHandTexture();         // cleared to (1, 1, 1, 0)

// Read-only textures, made once and shared.
// `pens`: canvas stamps, STAMP_SIZE square, red >= 0.5 inside a BRUSH_DIAMETER soft round brush whose edge
// varies a little from stamp to stamp (the pen cycles through them).
const std::vector<std::shared_ptr<engine::Texture>>& PenStamps();
// `penNormals`: one per stamp, same size: raw tangent-space normal colours of a brush dab (a low ridge at
// the rim, bristle streaks inside); flat (0.5, 0.5, 1) outside the brush.
const std::vector<std::shared_ptr<engine::Texture>>& PenStampNormals();
// `nailPen`: the nail and hand stamp, 36 x 36, red >= 0.5 inside a round brush 32 pixels across.
std::shared_ptr<engine::Texture> NailPenStamp();
// `nailMask`: NAIL_TEXTURE_SIZE square; red 1 on the plate (every pixel but the two-pixel border: the nail
// meshes stretch their plate over the whole texture), red 0 elsewhere.
std::shared_ptr<engine::Texture> NailMaskTexture();

// --- Materials ------------------------------------------------------------------------------------------

// The shared pen tip material of every pen model (Pen.penMaterial); the pen sets its "_BaseColor".
// One for the process, like the model templates that hold it (Nail shader: opaque, alpha ignored).
std::shared_ptr<engine::Material> PenTipMaterial();
// Lit colour; "_Color" and "_BaseColor" both set.
std::shared_ptr<engine::Material> LitMaterial(const std::string& name, Color color);
// Clear glass (Transparent, queue 3000): jars, cups, bottle.
std::shared_ptr<engine::Material> GlassMaterial(const std::string& name);
// Canvas material (Paper): "_BaseTex" = base, "_DecalNormalMap" = normal.
std::shared_ptr<engine::Material> CanvasMaterial(std::shared_ptr<engine::Texture> base,
                                                 std::shared_ptr<engine::Texture> normal);
// The target design material (Nail): "_BaseColor" white, no "_DiffuseTex" (DyeManager.nail, nail_game3,
// the pouring preview's aimNail).
std::shared_ptr<engine::Material> DesignNailMaterial(const std::string& name);
// A paintable nail (Nail): "_MainTex" = the scene's nail texture, "_BaseColor" white.
std::shared_ptr<engine::Material> PaintedNailMaterial();
// Skin with the scene's hand decal multiplied in (Lit, "_MainTex" = the hand texture): clean skin where
// the decal is white, a spill tinted by the paint elsewhere (alpha is never coverage).
std::shared_ptr<engine::Material> PaintableSkinMaterial(Color skin = palette::SKIN);
// Liquid material with the three colours and height floats at rest: "_Color" = color, "_Height" and
// "_TransitionDistance" high enough to show the whole body until the liquid component writes them.
std::shared_ptr<engine::Material> LiquidMaterial(const std::string& name, Color color);

// --- Meshes ---------------------------------------------------------------------------------------------

// A nail plate of the shape `shapeName` ("nail_round", ...; an unknown name logs and gives the round one).
// Authored 1 wide (x in [-0.5, 0.5]), the cuticle edge at z = -0.6 and the free edge toward +z (at
// NailShapeLength(shape) - 0.6), bottom at y = 0, crown 0.1 high. Top uvs stretch the plate over the
// whole nail texture inside its two-pixel border: u across (0 at -x), v from the cuticle (0) to the free
// edge (1). Also registered as the meshes "Model/" + shapeName.
std::shared_ptr<engine::Mesh> NailMesh(const std::string& shapeName);
float NailShapeLength(const std::string& shapeName); // cuticle to free edge, in plate widths
// The practice paper: a PAPER_WIDTH x PAPER_DEPTH quad in the xz plane facing +y, centred on the pivot,
// uv (0, 0) at the -x/-z corner, u along +x, v along +z.
std::shared_ptr<engine::Mesh> PaperMesh();
// A flat rectangle facing +y from (minX, minZ) to (maxX, maxZ) with the same uv convention.
std::shared_ptr<engine::Mesh> SheetMesh(float minX, float minZ, float maxX, float maxZ);
// A rounded tile `size` across (x, y, z), centred on the pivot, whose top shows a whole design texture laid
// flat as a nail plate shows it: u along +x, v along +z, 0 to 1 over the tile.
std::shared_ptr<engine::Mesh> SwatchMesh(Vector3 size);

// --- Stage pieces ---------------------------------------------------------------------------------------

// A table: a rounded top whose upper face lies at max.y, covering min..max in x and z, with four legs
// down to `floorY` when legs is true. Root "name" at the centre of the top face's footprint.
GameObject* BuildTable(const std::string& name, Transform* parent, Vector3 min, Vector3 max, Color top,
                       bool legs = false, float floorY = -0.75f);
// The background: an inward-facing dome of `radius` around the origin with the Sky material ("_Top",
// "_Bottom"; v rises with elevation). Object "Sky"; its material is the renderer's shared material,
// returned by SkyMaterialOf.
GameObject* BuildSkyDome(Transform* parent, float radius);
std::shared_ptr<engine::Material> SkyMaterialOf(GameObject* skyOrCloth);
// The game's lights as root objects "KeyLight" (warm, from the upper left) and "FillLight" (cool, from the
// lower right).
void BuildLights();
// The table cloth "rablecloth": a RABLECLOTH_SIZE square (0.3) with a scalloped lace hem in the xz plane
// facing +y, its own Sky material (gradient along v; SkyMaterialOf) under a white gingham weave (children
// "weave", "hem"); authored inactive by the caller if wanted.
GameObject* BuildCloth(Transform* parent, Vector3 position);
// A soft dark ellipse lying on the surface under an object (a contact shadow): child "shadow" of parent,
// `size` across x and z, 0.0015 above the parent's origin plane.
GameObject* AddContactShadow(Transform* parent, float sizeX, float sizeZ, Vector3 offset = {0, 0, 0});

// The Game2 page pair. `root` = "contrastPaper2" (add Paper to it) at PAGE_POS under parent; its child
// "hinge" sits at the page's left edge (x = PAGE_FOOTPRINT_MIN.x) and carries the Animator with the
// states "Idle" (flat, default) and "Bend" (turns about local z 0 -> 180 degrees in 0.8 s, the right edge
// up and over to the left; an event at its end calls "UpdataBind" on the hinge's components, so put
// Bind on the hinge); the hinge's child "page" is the page mesh (footprint PAGE_FOOTPRINT_MIN..MAX
// relative to root, uv (0,0) at its -x/-z corner) with the canvas material of the scene's page textures,
// a MeshCollider, tag "paper" and layer 9. `blank` = "contrastPaper2_2" at PAGE2_POS under parent: the
// same footprint, plain paper, no collider.
struct PagePair
{
    GameObject* root = nullptr;  // contrastPaper2
    GameObject* hinge = nullptr; // animator (GameManager.paper)
    GameObject* page = nullptr;  // mesh, collider, canvas material
    GameObject* blank = nullptr; // contrastPaper2_2
};
PagePair BuildPagePair(Transform* parent);
inline constexpr float PAGE_BEND_SECONDS = 0.8f;

// The practice paper "contrastPaper" (add Paper to it): PaperMesh with the canvas material of the scene's
// canvas textures, a MeshCollider, tag "paper", layer 9, at `localPosition` under parent, plus a thin
// card under it so it reads as a sheet on the table.
GameObject* BuildPracticePaper(Transform* parent, Vector3 localPosition);

// --- Vessels --------------------------------------------------------------------------------------------

// A dye pot: a small glass jar with a rim and the dye inside. Root "name" (tag "color", a BoxCollider
// POT_COLLIDER_SIZE centred POT_COLLIDER_CENTER, local scale POT_SCALE 1.25; add Dye to it); child 0 "jar"
// is the renderer whose materials are [glass body, dye surface] - the LAST one is the dye ("_BaseColor");
// child "TipsPoint" at (0, 0.11, 0). Pivot at the base centre = the dip target, opening up (+y). Before
// the 1.25 scale: 0.07 wide, 0.075 tall.
GameObject* BuildDyePot(const std::string& name, Transform* parent);
inline constexpr float POT_SCALE = 1.25f;
inline constexpr Vector3 POT_COLLIDER_SIZE{0.08f, 0.09f, 0.08f};
inline constexpr Vector3 POT_COLLIDER_CENTER{0, 0.04f, 0};
inline constexpr float POT_TIPS_POINT_Y = 0.11f;

// A pouring cup: root "name" with the liquid body (MeshRenderer with LiquidMaterial; the liquid component
// and DumpDye go on the root) and child "glass" (clear cup, its handle on the +x side). The pour tilt
// (+z roll) raises +x, so the cup pours over its -x rim, where the child "lip" marks the stream's start.
// Pivot at the inner bottom; liquid from y 0 to CUP_INNER_HEIGHT. Add the collider (layer 9) and the
// stream yourself; CUP_RADIUS / CUP_HEIGHT give its size.
GameObject* BuildCup(const std::string& name, Transform* parent, Color liquid = Color(1, 1, 1, 1));
inline constexpr float CUP_RADIUS = 0.035f;
inline constexpr float CUP_HEIGHT = 0.085f;
inline constexpr float CUP_INNER_HEIGHT = 0.075f;

// The bottle the cups are poured into: root "name" with the liquid body (MeshRenderer with LiquidMaterial,
// full at height 0.1 above the pivot = the inner bottom) and child "glass" (a round bottle with a neck);
// a cork lies beside it. BOTTLE_RADIUS / BOTTLE_HEIGHT for its collider.
GameObject* BuildBottle(const std::string& name, Transform* parent);
inline constexpr float BOTTLE_RADIUS = 0.06f;
inline constexpr float BOTTLE_HEIGHT = 0.2f;

// --- Hands ----------------------------------------------------------------------------------------------

// A hand object: root at the given place, skin renderer "hand" and nail renderer "nail" (a MeshFilter
// with the nail mesh, the one GameManager.nailMeshFilters / DyeManager.nailMesh change).
struct Hand
{
    GameObject* root = nullptr;
    GameObject* skin = nullptr; // "hand"
    GameObject* nail = nullptr; // "nail"
};

// The reference finger "finger": the nail (design material `design`, mesh nail_round) at the pivot with
// its free edge toward -z, the finger running +z from it for FINGER_LENGTH, FINGER_WIDTH wide.
Hand BuildReferenceFinger(Transform* parent, Vector3 localPosition, std::shared_ptr<engine::Material> design);
// The customer's hand of Game3, FINGER3_WIDTH finger: an index finger extended toward -z with the nail
// top at local (0, 0.1, -1.3), the other fingers curled, the palm and wrist behind. paintable: nail with
// PaintedNailMaterial, skin with PaintableSkinMaterial, both with MeshColliders, tags "nail" / "hand",
// layer 9 (finger3_draw); otherwise nail with `design` and plain skin (finger3).
Hand BuildCustomerHand(const std::string& name, Transform* parent, Vector3 position, bool paintable,
                       std::shared_ptr<engine::Material> design = nullptr, Color skin = palette::SKIN);
// The nail-view hand of Game1/Game4: palm down on the table, the finger along the root's local +z (turn
// the root to yaw 21.6), nail plate 0.08 x 0.11 centred on the root at height 0.02..0.03; paintable like
// finger3_draw.
Hand BuildNailViewHand(Transform* parent, Vector3 position, Vector3 euler);

// --- Pens -----------------------------------------------------------------------------------------------

// A pen model as "Model/" + name makes it (for previews): a root with an Animator (bool "Draw": the brush
// presses down and wiggles while true) and the tip renderer "tip" whose material is PenTipMaterial(). The
// tip's end is at the root's origin; the handle rises along +y, leaning back toward -z.
GameObject* BuildPen(const std::string& modelName, Transform* parent);

// --- Customers ------------------------------------------------------------------------------------------

// A seated customer in metres (scale her by CUSTOMER_SCALE), origin on the floor under her, facing +z,
// chair included. Variants 0.. differ in skin, hair style and colour, top colour. The Animator has the
// states "Idle" (default, a slow breath), "female_Reach out", "female_idle_on_chair@happy" (bounce and
// smile), "female_idle_on_chair@vreyhappy" (cheer, arms up, eyes closed in joy),
// "female_idle_on_chair@angry" (shake, frown, brows down) and the bool "Idle"; each reaction returns to
// "Idle" when its clip ends and "Idle" is true. The face (eyes, brows, mouths) changes with the state.
// Root named `name`.
GameObject* BuildCustomer(const std::string& name, Transform* parent, int variant);
inline constexpr int CUSTOMER_VARIANTS = 4;

} // namespace salon::art
