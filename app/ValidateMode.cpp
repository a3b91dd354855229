/*
 * Turns a game data document into a list of problems, each an error or a warning. ValidateDocument
 * parses the text and, only if that succeeds, gathers rule violations, then names without a
 * resource, then target colours that cannot be mixed, all in one list. The command prints that
 * list and takes its exit status from the errors in it. Starting the game depends on G::dc.Check()
 * instead: the list is then built just for a named document that passed, and goes to the log.
 */
#include "app/ValidateMode.h"

#include "app/BlendMode.h"
#include "engine/Log.h"
#include "engine/Models.h"
#include "engine/Resources.h"
#include "game/config/GameData.h"
#include "game/core/DataManager.h"
#include "game/core/G.h"
#include "game/painting/ColorDifference.h"
#include "game/scenes/art/Art.h"

#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <optional>

namespace salon
{

namespace
{

// Models are built by code (engine::Models) or shipped as files: a built model resolves only once the
// game's model library has registered its builders, so that registration must run before the check.
// Textures and icons are pictures.
bool ModelExists(const std::string& name)
{
    // One match is enough: a registered model, a registered mesh, or a file with one of the three
    // extensions. Names in the document therefore carry neither folder nor extension.
    return engine::Models::Has(name) || engine::Models::HasMesh(name) ||
           engine::Resources::Exists("Model/" + name, {".obj", ".gltf", ".glb"});
}

bool TextureExists(const std::string& name)
{
    return engine::Resources::Exists("Texture/" + name, {".png"});
}

// Each unresolved name is listed once, at the first record that uses it.
void CheckAssets(const GameData& gd, std::vector<ConfigProblem>& problems)
{
    struct Use
    {
        std::string record;
        const char* field;
        // Counts the uses after the first, so a name used by three records ends with 2 here.
        int more = 0;
    };
    std::vector<std::pair<std::string, Use>> missing; // resource path -> first use, in document order
    // The linear search over a vector keeps the order of first use, which a map keyed by path
    // would lose. The path includes its folder, so a model and a texture of the same name stay
    // separate entries.
    auto note = [&missing](const std::string& path, std::string record, const char* field)
    {
        for (auto& [p, use] : missing)
            if (p == path)
            {
                use.more++;
                return;
            }
        missing.push_back({path, {std::move(record), field}});
    };
    // Works for any list whose records have id, mashName and iconName. Empty names are looked up
    // here too, whereas an empty nailName of a level or diffuseTex of a nail is skipped below.
    auto goods = [&](const auto& list, const char* array)
    {
        for (size_t i = 0; i < list.size(); i++)
        {
            std::string record = fmt::format("{}[{}] (id {})", array, i, list[i].id);
            if (!ModelExists(list[i].mashName)) note("Model/" + list[i].mashName, record, "mashName");
            if (!TextureExists(list[i].iconName)) note("Texture/" + list[i].iconName, record, "iconName");
        }
    };
    goods(gd.fingerNailDatas, "fingerNailDatas");
    goods(gd.penTools, "penTools");
    for (size_t i = 0; i < gd.levels.size(); i++)
    {
        const LevelData& l = gd.levels[i];
        if (!l.nailName.empty() && !ModelExists(l.nailName))
            note("Model/" + l.nailName, fmt::format("levels[{}] (id {})", i, l.id), "nailName");
    }
    for (size_t i = 0; i < gd.nailDatas.size(); i++)
    {
        const NailData& d = gd.nailDatas[i];
        std::string record = fmt::format("nailDatas[{}] (id {})", i, d.id);
        if (!ModelExists(d.nailName)) note("Model/" + d.nailName, record, "nailName");
        if (!d.diffuseTex.empty() && !TextureExists(d.diffuseTex))
            note("Texture/" + d.diffuseTex, record, "diffuseTex");
    }
    // Reported only after every list has been scanned, because the counts of further uses are not
    // final before that.
    for (const auto& [path, use] : missing)
    {
        std::string reason = fmt::format("no resource \"{}\" under assets/", path);
        if (use.more > 0) reason += fmt::format(" (used by {} more records)", use.more);
        problems.push_back({use.record, use.field, reason, false});
    }
}

// A plain nail shows its mixColor as the target: some recipe of the design's colours within the content's
// dose bound should mix it, or the player is shown a colour the pots cannot make.
void CheckReachable(const GameData& gd, std::vector<ConfigProblem>& problems)
{
    for (size_t i = 0; i < gd.nailDatas.size(); i++)
    {
        const NailData& d = gd.nailDatas[i];
        std::optional<engine::Color> mix = engine::Color::ParseHtml(d.mixColor);
        std::vector<engine::Color> colors;
        // Colours that fail to parse are dropped, so a list shorter than d.colors tells the check
        // below to skip the record.
        for (const std::string& text : d.colors)
            if (auto c = engine::Color::ParseHtml(text)) colors.push_back(*c);
        if (!d.diffuseTex.empty()) continue;                    // a textured nail shows no mixColor
        if (!mix || colors.size() != d.colors.size()) continue; // reported by the invariants
        const std::vector<BlendRecipe> recipes = BlendRecipes(colors, ConfigCheck::MAX_DOSES);
        // Points into recipes, which must therefore stay alive and unchanged until the message is
        // built.
        const BlendRecipe* closest = nullptr;
        double best = 0;
        // The first recipe is taken whatever its difference, so the initial 0 in best is never
        // compared. The strict comparison keeps the earlier recipe on a tie.
        for (const BlendRecipe& r : recipes)
            if (double e = ColorDifference::DeltaE2000(r.color, *mix); !closest || e < best)
            {
                closest = &r;
                best = e;
            }
        // Without any recipe there is no closest one to name, so nothing is reported. The limit
        // itself passes: a difference of 2.0 is accepted, 2.1 gives a warning.
        if (!closest || best <= MAX_REACH_DELTA_E) continue;
        // Joins the dose counts with spaces: 2, 0 and 1 become "2 0 1".
        std::string counts;
        for (int c : closest->counts)
            counts.append(counts.empty() ? "" : " ").append(std::to_string(c));
        problems.push_back({fmt::format("nailDatas[{}] (id {})", i, d.id), "mixColor",
                            fmt::format("{} is not reachable within 1..{} doses of its colours (closest: {} makes "
                                        "#{}, CIEDE2000 {:.1f}; see salon blend --design {})",
                                        d.mixColor, ConfigCheck::MAX_DOSES, counts,
                                        engine::Color::ToHtmlRGB(closest->color), best, d.id),
                            true});
    }
}

std::string ShippedDocumentPath()
{
    return (engine::Resources::AssetsPath() / "game_data.json").string();
}

void PrintProblems(std::FILE* out, const std::vector<ConfigProblem>& problems)
{
    for (const ConfigProblem& p : problems)
        std::fprintf(out, "%s: %s\n", p.warning ? "warning" : "error", p.Text().c_str());
}

} // namespace

std::vector<ConfigProblem> ValidateDocument(const std::string& text, const std::string& source)
{
    art::RegisterModels(); // built models resolve only once registered
    DataManager& reader = DataManager::GetInstance();
    std::optional<GameData> gd = reader.ReadObjectFromText<GameData>(text, source);
    if (!gd)
    {
        // The reader's message already names the source, the record path and the field.
        std::string reason = reader.lastError;
        // The source becomes the problem's record, so its prefix is cut from the reason to avoid
        // naming it twice. For "a.json" that removes 8 characters, the name plus the colon and
        // space.
        if (reason.starts_with(source + ": ")) reason.erase(0, source.size() + 2);
        return {{source, "", reason, false}};
    }
    std::vector<ConfigProblem> problems = ConfigCheck::CheckInvariants(*gd);
    for (ConfigProblem& p : ConfigCheck::CheckContent(*gd))
        problems.push_back(std::move(p));
    CheckAssets(*gd, problems);
    CheckReachable(*gd, problems);
    return problems;
}

int RunValidate(int argc, char** argv)
{
    // argv[0] is the command word, so argc 2 means one argument. Help counts only when it stands
    // alone: with a second argument the usage goes to stderr and the status is 2.
    const bool help = argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
    if (argc > 2 || help)
    {
        std::fprintf(help ? stdout : stderr,
                     "usage: salon validate [FILE]\n"
                     "checks a game data document (default: the shipped one); exit 1 on errors\n");
        return help ? 0 : 2;
    }
    std::string path = argc == 2 ? argv[1] : ShippedDocumentPath();
    std::string why;
    std::optional<std::string> text = engine::Resources::ReadFile(path, why);
    // An unreadable file gives the same status as a document with errors; 2 is kept for wrong
    // usage.
    if (!text)
    {
        std::printf("error: %s: %s\n", path.c_str(), why.c_str());
        return 1;
    }
    std::vector<ConfigProblem> problems = ValidateDocument(*text, path);
    PrintProblems(stdout, problems);
    int errors = 0, warnings = 0;
    // The conditional yields the counter itself, not a copy, so the increment lands on the chosen
    // one.
    for (const ConfigProblem& p : problems)
        (p.warning ? warnings : errors)++;
    std::printf("%s: %d error%s, %d warning%s\n", path.c_str(), errors, errors == 1 ? "" : "s", warnings,
                warnings == 1 ? "" : "s");
    return errors > 0 ? 1 : 0;
}

bool LoadStartDocument(const std::string& file)
{
    // Set before Check(), which takes no argument and so has to find the file name here.
    G::dc.documentFile = file;
    if (G::dc.Check())
    {
        // A designer's document may break content rules and still play; they are told, the game goes on.
        if (!file.empty())
        {
            std::string why;
            // The text is read again for the full list of problems. If this read fails the list
            // stays empty, nothing is logged and the game still starts.
            std::optional<std::string> text = engine::Resources::ReadFile(file, why);
            std::vector<ConfigProblem> problems;
            if (text) problems = ValidateDocument(*text, file);
            for (const ConfigProblem& p : problems)
                engine::Log::Warning("config", "{}: {}", file, p.Text());
            if (!problems.empty())
                engine::Log::Info("config", "{}: plays with {} problems that salon validate reports", file,
                                  problems.size());
        }
        return true;
    }
    // Only for the message: documentFile stays empty when the shipped document is used.
    const std::string shown = file.empty() ? ShippedDocumentPath() : file;
    PrintProblems(stderr, G::dc.loadProblems);
    std::fprintf(stderr,
                 "salon: %s: the game data cannot be played (%zu error%s); no level was started and no saved data "
                 "was changed\n",
                 shown.c_str(), G::dc.loadProblems.size(), G::dc.loadProblems.size() == 1 ? "" : "s");
    return false;
}

} // namespace salon
