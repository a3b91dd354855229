// Index
//   Recipes         enumeration through ColorBlendTool, distances, the level filter
//   Sheet           the scene of sample nails and labels, rendered offscreen
//   Command line    options, the design of a level, the listing

#include "app/BlendMode.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "game/config/GameData.h"
#include "game/core/DataManager.h"
#include "game/painting/ColorBlendData.h"
#include "game/painting/ColorBlendTool.h"
#include "game/painting/ColorDifference.h"
#include "game/painting/DyeManager.h"
#include "game/scenes/UiParts.h"
#include "game/scenes/art/Art.h"
#include "game/scenes/art/NailShapes.h"
#include "platform/DesktopPlatform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <sstream>

namespace salon
{

namespace
{

// "2 · 1 · 1": doses of colour 1, 2, 3.
std::string RecipeText(const std::vector<int>& counts, const char* separator = " \u00b7 ")
{
    // The separator goes before each number but the first, so nothing trails, and empty counts
    // give an empty text.
    std::string text;
    for (size_t i = 0; i < counts.size(); i++)
        text.append(i ? separator : "").append(std::to_string(counts[i]));
    return text;
}

} // namespace

// --- Recipes ---

std::vector<BlendRecipe> BlendRecipes(const std::vector<engine::Color>& colors, int maxDoses,
                                      std::optional<engine::Color> target, const std::vector<int>& designCounts)
{
    std::vector<BlendRecipe> recipes;
    // Out-of-range input gives an empty list, not an error, so a caller that wants a message has
    // to check the colours and doses first, as RunBlend does.
    if (colors.empty() || colors.size() > ColorBlendTool::MAX_COLORS || maxDoses < 1) return recipes;
    // The tool's own enumeration and mixing rule (the sheet's sample nails come from the same tool).
    ColorBlendTool tool;
    tool.maxCount = maxDoses;
    // The enumeration starts from one dose of each colour, so no recipe leaves a colour out. That
    // first recipe is put in the list here, before the tool extends it.
    const std::vector<int> ones(colors.size(), 1);
    std::vector<std::vector<int>> countList{ones};
    tool.CalculationCount(countList, ones, 0);
    // Orders the recipes by their doses, colour 1 first: two colours with up to 2 doses give 1 1,
    // 1 2, 2 1, 2 2. The plain listing and its sheet keep this order.
    std::sort(countList.begin(), countList.end());

    // labs[i] belongs to recipes[i]. Both loops below rely on that, so recipes must not be
    // reordered or filtered before they have run.
    std::vector<ColorDifference::Lab> labs;
    for (const std::vector<int>& counts : countList)
    {
        BlendRecipe r;
        r.counts = counts;
        r.color = ColorBlendTool::Blend(colors, counts);
        // With no design, designCounts is empty and equals no recipe, since each recipe has at
        // least one count here.
        r.designRecipe = counts == designCounts;
        labs.push_back(ColorDifference::ToLab(r.color));
        recipes.push_back(std::move(r));
    }
    for (size_t i = 0; i < recipes.size(); i++)
    {
        // The distance to the closest other mix, taken over the whole enumeration and so before
        // the target drops any recipe. Doses in the same ratio mix the same colour, so 1 1 and 2 2
        // both get about 0. Comparing all pairs is affordable because RunBlend caps the number of
        // recipes.
        double nearest = std::numeric_limits<double>::infinity();
        for (size_t j = 0; j < recipes.size(); j++)
            if (j != i) nearest = std::min(nearest, ColorDifference::DeltaE2000(labs[i], labs[j]));
        // A lone recipe has no other mix to compare with and would keep infinity, so it reports 0.
        recipes[i].nearest = std::isfinite(nearest) ? nearest : 0;
    }
    if (!target) return recipes;

    const ColorDifference::Lab aim = ColorDifference::ToLab(*target);
    std::vector<BlendRecipe> passing;
    for (size_t i = 0; i < recipes.size(); i++)
    {
        // deltaE and progress are filled on this path alone. Without a target they stay empty,
        // which BuildSheet uses to decide whether to print a difference.
        recipes[i].deltaE = ColorDifference::DeltaE2000(labs[i], aim);
        recipes[i].progress = DyeManager::ColorProgress(recipes[i].color, *target);
        // The comparison is strict: a recipe at exactly PASS_PROGRESS is left out.
        if (*recipes[i].progress > PASS_PROGRESS) passing.push_back(recipes[i]);
    }
    // The stable sort keeps dose order among equal differences, so 1 1 comes before 2 2 when both
    // mix the same colour.
    std::stable_sort(passing.begin(), passing.end(),
                     [](const BlendRecipe& a, const BlendRecipe& b) { return *a.deltaE < *b.deltaE; });
    return passing;
}

// --- Sheet ---

namespace
{

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float PIXELS_PER_UNIT = 100; // world units to sheet pixels (orthographic camera)
// Four columns need 4 * 200 + 2 * 24 = 848 pixels, so MIN_WIDTH widens just the four-column sheet;
// five columns already take 1048.
constexpr int CELL_W = 200, CELL_H = 260, MARGIN = 24, HEADER_H = 150, MIN_WIDTH = 880;
constexpr float NAIL_SCALE = 1.05f; // plate widths: 105 pixels across
constexpr const char* NAIL_SHAPE = "nail_round";
constexpr engine::Color BACKGROUND{0.96f, 0.94f, 0.93f, 1};
constexpr engine::Color INK{0.3f, 0.22f, 0.38f, 1};
constexpr engine::Color MUTED{0.5f, 0.45f, 0.55f, 1};

// What the command line hands to the scene: RunBlend fills the colours, doses, recipes, title and
// target, and WriteSheet works out the size and the columns.
struct SheetLayout
{
    std::vector<engine::Color> colors;
    int maxDoses = 2;
    std::vector<BlendRecipe> recipes; // in sheet order
    std::string title;
    // Set for a design, empty for colours given by hand. When set, it takes one more header slot
    // and the first cell of the grid.
    std::optional<engine::Color> target;
    std::vector<int> targetCounts;
    int width = 0, height = 0, columns = 1;
};

// The scene builder is registered as a callback that receives just the scene, so the layout
// reaches it through this one shared object. WriteSheet has to fill it before the scene loads.
SheetLayout& Layout()
{
    static SheetLayout layout;
    return layout;
}

// The tool's template and the aim nail are both made here, so samples and target share one shape
// and material and differ by their colour.
GameObject* NailObject(const std::string& name, engine::Transform* parent)
{
    GameObject* nail = GameObject::Create(name, parent);
    nail->AddComponent<engine::MeshFilter>()->mesh = art::NailMesh(NAIL_SHAPE);
    nail->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(art::DesignNailMaterial("sampleNail"));
    return nail;
}

// The nail standing up on the sheet (free edge up, plate toward the camera, leaning back a little so the
// key light makes its gloss), centred on the pixel point.
void PlaceNail(GameObject* nail, Vector2 pixel)
{
    // The nail's origin is not its middle. This is the distance from the origin to the middle of
    // the plate at the drawn scale, and taking it off the height below puts the middle on the
    // wanted pixel.
    const float centre = (art::NailShapeLength(NAIL_SHAPE) / 2 + art::NAIL_CUTICLE_Z) * NAIL_SCALE;
    nail->transform->localPosition = {pixel.x / PIXELS_PER_UNIT, pixel.y / PIXELS_PER_UNIT - centre, 0};
    nail->transform->SetLocalEulerAngles({-75, 0, 0});
    nail->transform->localScale = Vector3(NAIL_SCALE);
}

// Centres the text box on the given point: the box is 1.4 times the text size high, and 0.7 of the
// size is taken off to reach its lower edge. Size 30 gives a box 42 high that starts 21 below the
// centre.
void Label(engine::Transform* canvas, const std::string& text, Vector2 centre, float width, int size, engine::Color ink,
           bool bold)
{
    GameObject* label =
        scenes::Place("label", canvas, {0, 0}, {centre.x - width / 2, centre.y - size * 0.7f}, {width, size * 1.4f});
    scenes::AddText(label, text, size, ink, bold);
}

// Cells fill left to right, then downward, while pixel y counts up from the bottom edge, hence the
// subtraction from the height. On a sheet 434 high, cell 0 is centred at x = 24 + 100 = 124 and y
// = 434 - 150 - 130 = 154.
Vector2 CellCentre(size_t index, const SheetLayout& layout)
{
    const int column = static_cast<int>(index) % layout.columns, row = static_cast<int>(index) / layout.columns;
    return {static_cast<float>(MARGIN + CELL_W * column + CELL_W / 2),
            static_cast<float>(layout.height - HEADER_H - CELL_H * row - CELL_H / 2)};
}

// Builds the whole sheet from Layout(): camera and lights, the tool's sample nails, the header,
// then the cells. World positions and canvas positions are both derived from the same sheet
// pixels, which is what keeps labels under their nails.
void BuildSheet(engine::Scene&)
{
    const SheetLayout& layout = Layout();
    const float w = static_cast<float>(layout.width), h = static_cast<float>(layout.height);

    GameObject* cameraObject = GameObject::Create("mainCamera");
    cameraObject->tag = "MainCamera";
    // Far back, so the view direction (rim light, gloss) is nearly the same for every nail on the sheet.
    cameraObject->transform->localPosition = {w / 2 / PIXELS_PER_UNIT, h / 2 / PIXELS_PER_UNIT, -100};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // The orthographic size is half the visible height in world units, so the view covers the
    // sheet from bottom to top: 434 pixels give 2.17.
    camera->orthographicSize = h / 2 / PIXELS_PER_UNIT;
    camera->backgroundColor = BACKGROUND;
    // The nails stand at z = 0, 100 units in front of the camera, so the far plane has to lie
    // beyond that distance.
    camera->farClipPlane = 200;
    // The game's rig, dimmed so that the middle of a plate shows its mix at about its own value: a warm key
    // from the upper left, a cool fill from the right.
    GameObject* keyObject = GameObject::Create("KeyLight");
    keyObject->transform->SetLocalEulerAngles({35, 30, 0});
    auto* key = keyObject->AddComponent<engine::Light>();
    key->color = {0.82f, 0.75f, 0.65f, 1};
    key->intensity = 0.55f;
    GameObject* fillObject = GameObject::Create("FillLight");
    fillObject->transform->SetLocalEulerAngles({10, -45, 0});
    auto* fill = fillObject->AddComponent<engine::Light>();
    fill->color = {0.65f, 0.75f, 1.0f, 1};
    fill->intensity = 0.2f;

    // The authoring tool lays out one sample nail per recipe, each carrying its ColorBlendData.
    GameObject* toolObject = GameObject::Create("ColorBlendTool");
    auto* tool = toolObject->AddComponent<ColorBlendTool>();
    GameObject* nailTemplate = NailObject("nail", toolObject->transform);
    // The template is hidden so that it does not appear on the sheet beside the samples; those are
    // switched on one by one further down.
    nailTemplate->SetActive(false);
    tool->nail = nailTemplate;
    tool->colors = layout.colors;
    tool->maxCount = layout.maxDoses;
    // The template, colours and dose limit must be set before this call, which creates the samples
    // from them. The same limit went into BlendRecipes, so the listed recipes can be found among
    // the samples.
    tool->CreateNail();

    GameObject* canvasObject = engine::ui::CreateUIObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {w, h}; // one canvas unit is one sheet pixel
    engine::Transform* ui = canvasObject->transform;

    // Header: the title, then each colour's number and swatch.
    Label(ui, layout.title, {w / 2, h - 42}, w - 2 * MARGIN, 34, INK, true);
    // The header is shared equally among the colours, plus the target if there is one. Three
    // colours and a target on a sheet 880 wide get (880 - 48) / 4 = 208 pixels each, which is
    // under 240 and so uses the smaller text.
    const float slot = (w - 2 * MARGIN) / static_cast<float>(layout.colors.size() + (layout.target ? 1 : 0));
    auto swatch = [&](size_t i, const std::string& text, engine::Color colour)
    {
        // x is the middle of the slot. The chip starts 10 pixels into the slot and is 44 wide; the
        // text box begins where the chip ends and stops 6 pixels before the next slot.
        const float x = MARGIN + slot * (static_cast<float>(i) + 0.5f);
        GameObject* chip = scenes::Place("swatch", ui, {0, 0}, {x - slot / 2 + 10, h - 122}, {44, 44});
        scenes::AddPanel(chip, colour, 12);
        Label(ui, text, {x + 24, h - 100}, slot - 60, slot < 240 ? 22 : 28, INK, false);
    };
    for (size_t i = 0; i < layout.colors.size(); i++)
        swatch(i, fmt::format("{} {}", i + 1, engine::Color::ToHex(layout.colors[i])), layout.colors[i]);
    if (layout.target) swatch(layout.colors.size(), "target " + engine::Color::ToHex(*layout.target), *layout.target);

    // Sample nails in the listing's order; recipes the listing leaves out are not shown.
    std::vector<GameObject*> samples;
    // Collected before the aim nail is created under the same parent, so the target is not taken
    // for a sample.
    for (engine::Transform* child : toolObject->transform->Children())
        if (child->gameObject->GetComponent<ColorBlendData>()) samples.push_back(child->gameObject);
    for (GameObject* sample : samples)
        sample->SetActive(false);
    // Counts the cells used so far. The target, if any, takes cell 0 and the recipes follow,
    // matching the cell count from which WriteSheet sized the sheet.
    size_t cell = 0;
    if (layout.target)
    {
        GameObject* aim = NailObject("aimNail", toolObject->transform);
        tool->aimNail = aim;
        // The aim nail and its doses must be in place before CreateAimColor, which colours that
        // nail from them.
        tool->colorCount = layout.targetCounts;
        tool->CreateAimColor();
        // The nail sits 30 above the cell's centre and the two labels 76 and 110 below it. The
        // lower label's box ends about 128 below, just inside the 130 that half a cell allows. The
        // recipe cells use the same offsets.
        PlaceNail(aim, CellCentre(cell, layout) + Vector2{0, 30});
        Label(ui, "target", CellCentre(cell, layout) + Vector2{0, -76}, CELL_W - 10, 30, INK, true);
        Label(ui, engine::Color::ToHex(*layout.target), CellCentre(cell, layout) + Vector2{0, -110}, CELL_W - 10, 26,
              MUTED, false);
        cell++;
    }
    for (const BlendRecipe& recipe : layout.recipes)
    {
        // Samples are matched by their doses, not by position, because a target filters and
        // reorders the recipes while the tool's samples keep their own order.
        auto it = std::find_if(samples.begin(), samples.end(),
                               [&recipe](GameObject* s)
                               { return s->GetComponent<ColorBlendData>()->colorCount == recipe.counts; });
        // Skipping before the cell counter moves leaves no gap in the grid.
        if (it == samples.end()) continue;
        GameObject* sample = *it;
        sample->SetActive(true);
        const Vector2 centre = CellCentre(cell++, layout);
        PlaceNail(sample, centre + Vector2{0, 30});
        Label(ui, RecipeText(recipe.counts), centre + Vector2{0, -76}, CELL_W - 10, 30, INK, true);
        std::string detail = engine::Color::ToHex(recipe.color);
        if (recipe.deltaE) detail += fmt::format("  \u0394E {:.1f}", *recipe.deltaE);
        // The text with a difference is longer, so it is set smaller to stay within the cell.
        Label(ui, detail, centre + Vector2{0, -110}, CELL_W - 6, recipe.deltaE ? 22 : 26, MUTED, false);
    }
}

// Takes the layout by value because it fills in the size and columns before publishing it through
// Layout(). Returns false, after a message on stderr, when there is no offscreen platform or the
// PNG cannot be written.
bool WriteSheet(SheetLayout layout, const std::string& out)
{
    const size_t cells = layout.recipes.size() + (layout.target ? 1 : 0);
    // The factor 1.3 makes the grid have somewhat more columns than rows. Sixteen cells give
    // sqrt(20.8) = 4.56, so 5 columns and, rounded up below, 4 rows: a sheet of 1048 by 1214
    // pixels.
    layout.columns = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cells) * 1.3))), 4, 16);
    const int rows = static_cast<int>((cells + layout.columns - 1) / layout.columns);
    layout.width = std::max(MIN_WIDTH, layout.columns * CELL_W + 2 * MARGIN);
    layout.height = HEADER_H + std::max(1, rows) * CELL_H + MARGIN;
    Layout() = layout;

    platform::PlatformOptions options;
    options.width = layout.width;
    options.height = layout.height;
    options.offscreen = true;
    options.sound = false;
    // Frames do not draw by themselves here; the picture comes from the explicit RenderNow below.
    options.renderEachFrame = false;
    std::unique_ptr<platform::DesktopPlatform> platform = platform::DesktopPlatform::Create(options);
    if (!platform)
    {
        std::fprintf(stderr, "salon blend: offscreen rendering is not available (see the log above)\n");
        return false;
    }
    // The order matters from here on: art registered, scene built, one frame stepped, picture
    // drawn, then saved.
    art::Register();
    engine::SceneManager::Register("BlendSheet", BuildSheet);
    engine::SceneManager::LoadSceneNow("BlendSheet");
    engine::Engine::Frame(1.0 / 60.0);
    platform->RenderNow();
    const bool saved = platform->SaveScreenshot(out);
    // The scene is taken down while the platform still exists, since the platform is destroyed on
    // return. The result of saving is kept first, so this runs after a failed save too.
    engine::SceneManager::Shutdown();
    if (!saved) std::fprintf(stderr, "salon blend: could not write %s\n", out.c_str());
    return saved;
}

// --- Command line ---

constexpr const char* USAGE = R"(usage: salon blend --colors "#RRGGBB,#RRGGBB,..." [--max-doses N] [--out sheet.png]
       salon blend --level N | --design ID [--data FILE] [--max-doses N] [--out sheet.png]

Lists every recipe of 1..N doses of each colour (default N = 2) with the colour it mixes, as the game mixes
dips: the dose-weighted mean. With --out, also writes a PNG sheet of sample nails, each labelled with its
recipe (doses of colour 1, 2, ...).

With --level or --design, the colours and target come from that nail design in the game data document
(--data FILE, default the shipped one): the listing shows the recipes that pass the level (colour progress
above 60, as the game scores it), closest to the target first, with their CIEDE2000 difference (about 1 is
the smallest a player can see). N defaults to the design's largest dose count, at least 2.

  --colors LIST    1 to 4 colours, "#RGB" or "#RRGGBB", separated by commas
  --level N        the design of level N (its position in the levels list, from 1)
  --design ID      the nail design with that id
  --data FILE      the game data document to read the design from
  --max-doses N    doses of one colour at most, 1 to 9 (at most 256 recipes)
  --out FILE       write the sheet of sample nails as a PNG
)";

// Asked for the "--name value" form alone; an unknown "--name=value" is caught at the end of
// RunBlend's option chain. A new option has to be added in both places.
bool IsBlendOption(const std::string& name)
{
    for (const char* option : {"--colors", "--out", "--data", "--level", "--design", "--max-doses"})
        if (name == option) return true;
    return false;
}

// Returns the status so that a caller can report and leave in one statement. RunBlend uses 2 for
// bad input and 1 for a sheet that could not be made.
int Usage(const std::string& error)
{
    std::fprintf(stderr, "salon blend: %s\n%s", error.c_str(), USAGE);
    return 2;
}

std::optional<int> WholeNumber(const std::string& text)
{
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12" and "-3" pass, while "12x", "+5", " 5", an empty
    // text and a value too large for int do not. Ranges are left to the callers.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Nothing is returned when the file cannot be opened; an empty file gives an empty text instead.
std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Design
{
    std::string name; // "level 5 (design 5)"
    std::vector<engine::Color> colors;
    // Doses in the same order as colors; FindDesign makes sure that both have the same length.
    std::vector<int> counts;
};

// The design of a level (by position) or by id, or an error text.
std::optional<Design> FindDesign(const std::string& dataFile, std::optional<int> level, std::optional<int> designId,
                                 std::string& error)
{
    const std::string path =
        dataFile.empty() ? (engine::Resources::AssetsPath() / "game_data.json").string() : dataFile;
    std::optional<std::string> text = ReadFile(path);
    if (!text)
    {
        error = path + " cannot be read";
        return std::nullopt;
    }
    DataManager& reader = DataManager::GetInstance();
    std::optional<GameData> gd = reader.ReadObjectFromText<GameData>(*text, path);
    if (!gd)
    {
        error = reader.lastError;
        return std::nullopt;
    }
    Design design;
    // A level, when given, replaces this id below with the one its entry refers to.
    int id = designId.value_or(0);
    if (level)
    {
        // Checked before the subtraction below, because levels count from 1 and the list from 0:
        // level 5 reads levels[4].
        if (*level < 1 || *level > static_cast<int>(gd->levels.size()))
        {
            error = fmt::format("--level {} is not in 1..{} ({})", *level, gd->levels.size(), path);
            return std::nullopt;
        }
        id = gd->levels[static_cast<size_t>(*level - 1)].nailDataId;
        design.name = fmt::format("level {} (design {})", *level, id);
    }
    else
        design.name = fmt::format("design {}", id);
    auto it = std::find_if(gd->nailDatas.begin(), gd->nailDatas.end(), [id](const NailData& d) { return d.id == id; });
    if (it == gd->nailDatas.end())
    {
        error = fmt::format("{} has no nail design with id {}", path, id);
        return std::nullopt;
    }
    for (size_t i = 0; i < it->colors.size(); i++)
    {
        std::optional<engine::Color> c = engine::Color::ParseHtml(it->colors[i]);
        if (!c)
        {
            error = fmt::format("design {} colors[{}] \"{}\" is not a colour", id, i, it->colors[i]);
            return std::nullopt;
        }
        design.colors.push_back(*c);
    }
    design.counts = it->colorCount;
    // The blend pairs each count with the colour at the same index, so lists of different length
    // cannot be mixed.
    if (design.counts.size() != design.colors.size())
    {
        error = fmt::format("design {} has {} counts for {} colours", id, design.counts.size(), design.colors.size());
        return std::nullopt;
    }
    return design;
}

std::optional<std::vector<engine::Color>> ParseColors(const std::string& list, std::string& error)
{
    std::vector<engine::Color> colors;
    std::stringstream in(list);
    std::string item;
    // Splits at commas. A comma at the very end adds no item, so "#F00," is one colour.
    while (std::getline(in, item, ','))
    {
        // Blanks around an item are dropped, so a quoted list may have spaces after its commas.
        const size_t first = item.find_first_not_of(" \t"), last = item.find_last_not_of(" \t");
        item = first == std::string::npos ? "" : item.substr(first, last - first + 1);
        std::optional<engine::Color> c = engine::Color::ParseHtml(item);
        if (!c)
        {
            error = fmt::format("--colors: \"{}\" is not a colour (\"#RRGGBB\" or \"#RGB\")", item);
            return std::nullopt;
        }
        // Any transparency in the given colour is dropped so that it does not enter the mixes;
        // RunBlend does the same to a design's colours.
        c->a = 1;
        colors.push_back(*c);
    }
    if (colors.empty() || colors.size() > ColorBlendTool::MAX_COLORS)
    {
        error = fmt::format("--colors takes 1 to {} colours, got {}", ColorBlendTool::MAX_COLORS, colors.size());
        return std::nullopt;
    }
    return colors;
}

// Prints no line end, because both callers go on with the same line.
void PrintColours(const std::vector<engine::Color>& colors)
{
    for (size_t i = 0; i < colors.size(); i++)
        std::printf("%s%zu %s", i ? ", " : "", i + 1, engine::Color::ToHex(colors[i]).c_str());
}

} // namespace

// Parses and checks the options, prints the listing, then draws the sheet if asked. Returns 0 on
// success or for the help text.
int RunBlend(int argc, char** argv)
{
    std::string colorsText, out, dataFile;
    std::optional<int> level, designId, maxDoses;
    for (int i = 1; i < argc; i++)
    {
        std::string name = argv[i], value;
        if (name == "--help" || name == "-h")
        {
            std::fputs(USAGE, stdout);
            return 0;
        }
        // Splits at the first "=", so a value may contain more of them: "--out=a=b.png" writes
        // a=b.png. In the other form the next argument is taken as the value whatever it looks
        // like, so "--level -1" reaches the range check in FindDesign.
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos)
        {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        else if (!IsBlendOption(name))
            return Usage("unknown argument '" + name + "'");
        else if (i + 1 < argc)
            value = argv[++i];
        else
            return Usage(name + " needs a value");
        if (name == "--colors")
            colorsText = value;
        else if (name == "--out")
            out = value;
        else if (name == "--data")
            dataFile = value;
        else if (name == "--level" || name == "--design" || name == "--max-doses")
        {
            // The three numeric options share this check, and the conditional below picks the
            // variable to fill. A repeated option overwrites the earlier value.
            std::optional<int> number = WholeNumber(value);
            if (!number) return Usage(name + " needs a whole number, got '" + value + "'");
            (name == "--level" ? level : name == "--design" ? designId : maxDoses) = number;
        }
        else
            return Usage("unknown argument '" + name + "'");
    }
    // Exactly one source may name the colours. None at all fails here too, for instance --data by
    // itself.
    const int sources = (colorsText.empty() ? 0 : 1) + (level ? 1 : 0) + (designId ? 1 : 0);
    if (sources != 1) return Usage("give one of --colors, --level or --design");
    if (maxDoses && (*maxDoses < 1 || *maxDoses > MAX_BLEND_DOSES))
        return Usage(fmt::format("--max-doses needs 1 to {}, got {}", MAX_BLEND_DOSES, *maxDoses));
    if (!colorsText.empty() && !dataFile.empty()) return Usage("--data goes with --level or --design");

    SheetLayout layout;
    std::string error;
    std::optional<Design> design;
    if (!colorsText.empty())
    {
        std::optional<std::vector<engine::Color>> colors = ParseColors(colorsText, error);
        if (!colors) return Usage(error);
        layout.colors = *colors;
    }
    else
    {
        // Problems in the design data are reported without the usage text, unlike mistakes in the
        // options, but return the same status 2.
        design = FindDesign(dataFile, level, designId, error);
        if (!design)
        {
            std::fprintf(stderr, "salon blend: %s\n", error.c_str());
            return 2;
        }
        // ParseColors has checked this for typed colours, but a design's list comes from the data.
        // Without the check BlendRecipes would just return an empty list.
        if (design->colors.empty() || design->colors.size() > ColorBlendTool::MAX_COLORS)
        {
            std::fprintf(stderr, "salon blend: %s has %zu colours; the tool mixes 1 to %zu\n", design->name.c_str(),
                         design->colors.size(), ColorBlendTool::MAX_COLORS);
            return 2;
        }
        layout.colors = design->colors;
        for (engine::Color& c : layout.colors)
            c.a = 1;
        layout.targetCounts = design->counts;
        // Mixed by the same function as the recipes, after alpha is set to 1, so the design's own
        // recipe lands on the target if it is within the dose limit.
        layout.target = ColorBlendTool::Blend(layout.colors, design->counts);
    }
    // Typed colours have no target counts and so default to 2 doses. A design with doses 3 1 1
    // defaults to 3, which makes 27 recipes. A smaller --max-doses can leave the design's own
    // recipe out of the listing.
    int largest = 2;
    for (int c : layout.targetCounts)
        largest = std::max(largest, c);
    layout.maxDoses = maxDoses.value_or(std::min(largest, MAX_BLEND_DOSES));
    // The number of recipes is the dose limit to the power of the colour count, checked before any
    // are made. Four colours fit with 4 doses (256) but not with 5 (625).
    const double recipeCount = std::pow(static_cast<double>(layout.maxDoses), static_cast<double>(layout.colors.size()));
    if (recipeCount > static_cast<double>(MAX_BLEND_RECIPES))
        return Usage(fmt::format("{} colours of 1..{} doses make {:.0f} recipes; at most {} fit (lower --max-doses)",
                                 layout.colors.size(), layout.maxDoses, recipeCount, MAX_BLEND_RECIPES));

    layout.recipes = BlendRecipes(layout.colors, layout.maxDoses, layout.target, layout.targetCounts);
    // The full count is kept for the message, since for a design layout.recipes holds the passing
    // ones alone.
    const size_t all = static_cast<size_t>(recipeCount);
    if (!design)
    {
        std::printf("Colours ");
        PrintColours(layout.colors);
        std::printf("; 1..%d doses each: %zu recipes\n", layout.maxDoses, layout.recipes.size());
        // Three characters per colour plus three hold the recipe: three colours get 12 for a text
        // like "2 1 1". The listing uses plain spaces between doses because printf pads by bytes
        // and the sheet's middle dot takes two in UTF-8.
        std::printf("%-*s  %-7s  %s\n", static_cast<int>(layout.colors.size() * 3 + 3), "recipe", "mix",
                    "nearest (CIEDE2000 to the closest other mix; below 2 looks alike)");
        for (const BlendRecipe& r : layout.recipes)
            std::printf("%-*s  %-7s  %5.1f%s\n", static_cast<int>(layout.colors.size() * 3 + 3),
                        RecipeText(r.counts, " ").c_str(), engine::Color::ToHex(r.color).c_str(), r.nearest,
                        r.nearest < 2 ? "  looks alike" : "");
        layout.title = fmt::format("{} recipes of 1..{} doses", layout.recipes.size(), layout.maxDoses);
    }
    else
    {
        std::printf("%s: colours ", design->name.c_str());
        PrintColours(layout.colors);
        std::printf("; recipe %s makes the target %s\n", RecipeText(design->counts, " ").c_str(),
                    engine::Color::ToHex(*layout.target).c_str());
        std::printf("%zu of %zu recipes of 1..%d doses each pass (colour progress above %.0f), closest first:\n",
                    layout.recipes.size(), all, layout.maxDoses, PASS_PROGRESS);
        std::printf("%-*s  %-7s  %6s  %8s\n", static_cast<int>(layout.colors.size() * 3 + 3), "recipe", "mix", "deltaE",
                    "progress");
        int perfect = 0;
        for (const BlendRecipe& r : layout.recipes)
        {
            // progress and deltaE can be read without a test here, because a design sets the
            // target and BlendRecipes then fills both for the recipes it returns.
            if (*r.progress > PERFECT_PROGRESS) perfect++;
            std::printf("%-*s  %-7s  %6.2f  %8.1f%s\n", static_cast<int>(layout.colors.size() * 3 + 3),
                        RecipeText(r.counts, " ").c_str(), engine::Color::ToHex(r.color).c_str(), *r.deltaE,
                        *r.progress, r.designRecipe ? "  the design's recipe" : "");
        }
        std::printf("%d %s the target (progress above %.0f)\n", perfect, perfect == 1 ? "reaches" : "reach",
                    PERFECT_PROGRESS);
        layout.title =
            fmt::format("{}: {} passing recipes of 1..{} doses", design->name, layout.recipes.size(), layout.maxDoses);
    }
    // Without --out the run ends here and no rendering platform is created. With it, the listing
    // has already been printed even if the sheet then fails.
    if (out.empty()) return 0;
    if (!WriteSheet(layout, out)) return 1;
    std::printf("sheet: %s\n", out.c_str());
    return 0;
}

} // namespace salon
