/*
 * Builds a level's row of dye pots from its nail design and scores colours against the target that
 * the design's dose counts describe. InitDyeManager must run first: it fills nailData and `dyes`,
 * which AimColor and the other queries read by index, and gives the pouring corner a matching cup
 * for each pot. The random order affects positions alone, so `dyes` stays aligned with colorCount.
 * Start later places the row to suit the game type, and DyeAddNeedCount enlarges the recipe when a
 * pot asks for more.
 */
#include "game/painting/DyeManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Models.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "game/core/G.h"
#include "game/core/Lin.h"
#include "game/flow/GameManager.h"
#include "game/painting/DumpDyeManager.h"
#include "game/painting/Dye.h"
#include "game/painting/Pen.h"
#include "game/painting/Player.h"

#include <algorithm>
#include <cmath>

namespace salon
{

namespace
{

const engine::Vector3 GAME2_POSITION{0, 0.1f, -0.49f}; // clear above the action row
const engine::Vector3 GAME2_ROTATION{90, 0, 0};
const engine::Vector3 GAME2_POT_COLLIDER{0.111f, 0.25f, 0.109f};
const engine::Vector3 GAME3_POSITION{0, 0, -0.3f};
const engine::Vector3 GAME3_ROTATION{15, 0, 0};

} // namespace

void DyeManager::Start()
{
    // Runs after the level controller's Start has set the game type and built the pots.
    GameManager* gm = engine::GameObject::FindObjectOfType<GameManager>(true);
    if (!gm) return;
    // Game types other than the two handled here keep the placement set in the scene.
    if (gm->gameType == GameType::Game2)
    {
        transform->SetPosition(GAME2_POSITION);
        transform->SetLocalEulerAngles(GAME2_ROTATION);
        for (engine::Transform* child : transform->Children())
            if (auto* box = child->gameObject->GetComponent<engine::BoxCollider>()) box->size = GAME2_POT_COLLIDER;
    }
    else if (gm->gameType == GameType::Game3)
    {
        transform->SetPosition(GAME3_POSITION);
        transform->SetLocalEulerAngles(GAME3_ROTATION);
    }
}

void DyeManager::InitDyeManager(const LevelData& levelData)
{
    dyePrefab = dyePrefabs.empty() ? nullptr : dyePrefabs[0];
    dyes.clear();

    const GameData& gd = G::dc.gd;
    // Three outcomes: the level's own design, else the first configured one, else an empty design
    // and no pots. The design is copied into nailData.
    auto entry = gd.nailDatasDict.find(levelData.nailDataId);
    if (entry != gd.nailDatasDict.end() && entry->second)
        nailData = *entry->second;
    else if (!gd.nailDatas.empty())
    {
        engine::Log::Warning("dye", "no nail design {}; the first one serves", levelData.nailDataId);
        nailData = gd.nailDatas.front();
    }
    else
    {
        engine::Log::Error("dye", "the configuration has no nail design; no pots");
        nailData = NailData{};
        return;
    }

    if (nailMesh) nailMesh->mesh = engine::Models::LoadMesh("Model/" + nailData.nailName);

    DumpDyeManager* pouring = engine::GameObject::FindObjectOfType<DumpDyeManager>(true);
    if (!dyePrefab && !nailData.colors.empty()) engine::Log::Error("dye", "{} has no pot template", gameObject->name);
    for (size_t i = 0; i < nailData.colors.size() && dyePrefab; i++)
    {
        engine::GameObject* pot = engine::GameObject::Instantiate(dyePrefab.Get(), transform);
        pot->SetActive(true);
        Dye* dye = pot->GetComponentInChildren<Dye>(true);
        if (!dye)
        {
            engine::Log::Error("dye", "pot template {} has no Dye", dyePrefab->name);
            engine::GameObject::Destroy(pot);
            // Every pot comes from the same template, so the next one would fail as well.
            break;
        }
        // The need goes in before InitDye, which takes it as the batch size; a colour without a
        // count needs 0.
        dye->needCount = i < nailData.colorCount.size() ? nailData.colorCount[i] : 0;
        dye->InitDye(nailData.colors[i]);
        dyes.emplace_back(dye);
        if (pouring) pouring->CreateDumpDye(nailData.colors[i]);
    }

    // A row centred on the manager with the colours in random order; `dyes` keeps the configuration's.
    std::vector<engine::Ref<Dye>> row = dyes;
    Lin::ShuffleCards(row);
    const float n = static_cast<float>(nailData.colors.size());
    // With spacing 0.1, three pots stand at x -0.1, 0 and 0.1, and four at -0.15, -0.05, 0.05 and
    // 0.15.
    for (size_t p = 0; p < row.size(); p++)
        if (row[p])
            row[p]->transform->localPosition =
                engine::Vec3::right * (distance * static_cast<float>(p) - distance * (n - 1) * 0.5f);

    for (const std::shared_ptr<engine::Material>& design : {nail, nail_game3})
    {
        if (!design) continue;
        if (nailData.diffuseTex.empty())
        {
            // The material is shared, so a texture left by an earlier design has to be removed;
            // the branch below resets the colour to white for the same reason.
            design->SetTexture("_DiffuseTex", nullptr);
            engine::Color mix = engine::Color::white();
            if (!engine::Color::TryParseHtmlString(nailData.mixColor, mix))
                engine::Log::Error("dye", "nail design {}: mix colour \"{}\" does not parse", nailData.id,
                                   nailData.mixColor);
            design->SetColor("_BaseColor", mix);
        }
        else
        {
            design->SetTexture("_DiffuseTex", engine::Texture::Load(nailData.diffuseTex));
            design->SetColor("_BaseColor", engine::Color::white());
        }
    }
}

engine::Color DyeManager::AimColor() const
{
    engine::Color color = engine::Color::black();
    int m = 1;
    for (size_t i = 0; i < nailData.colorCount.size() && i < dyes.size(); i++)
    {
        if (!dyes[i]) continue;
        for (int k = 0; k < nailData.colorCount[i]; k++)
        {
            // A running mean: the first dose has weight 1 and replaces the black, the m-th has
            // weight 1/m. Two doses of red and one of blue give 2/3 red and 1/3 blue.
            color = engine::Color::Lerp(color, dyes[i]->color, 1.0f / static_cast<float>(m));
            m++;
        }
    }
    return color;
}

float DyeManager::CalculateColorProgress(const std::vector<engine::Color>&) const
{
    GameManager* gm = engine::GameObject::FindObjectOfType<GameManager>(true);
    if (!gm || !gm->player || !gm->player->pen)
    {
        engine::Log::Warning("dye", "no pen to measure; a white blend is measured");
        // The Color argument selects the overload below, so this does not call itself.
        return CalculateColorProgress(engine::Color::white());
    }
    return CalculateColorProgress(gm->player->pen->blendColor);
}

float DyeManager::CalculateColorProgress(engine::Color color) const
{
    return ColorProgress(color, AimColor());
}

float DyeManager::ColorProgress(engine::Color color, engine::Color target)
{
    const engine::Color t = target;
    // One distant channel decides the score: differences of 0.1, 0 and 0.3 give 70, however close
    // the others are.
    const float off = std::max({std::abs(color.r - t.r), std::abs(color.g - t.g), std::abs(color.b - t.b)});
    return (1.0f - off) * 100.0f;
}

std::vector<int> DyeManager::CalculateColor(const std::vector<engine::Color>& colors) const
{
    std::vector<int> counts;
    counts.reserve(dyes.size());
    // A missing pot still gets a 0, which keeps the result's indexes equal to those of `dyes`.
    // Pots of the same colour each count the same entries.
    for (const engine::Ref<Dye>& dye : dyes)
        counts.push_back(dye ? static_cast<int>(std::count(colors.begin(), colors.end(), dye->color)) : 0);
    return counts;
}

void DyeManager::ShowDye()
{
    for (const engine::Ref<Dye>& dye : dyes)
        if (dye)
            engine::Tweens::Scale(dye->transform, POT_SCALE, SHOW_TIME)
                .SetDelay(SHOW_DELAY)
                .SetEase(engine::Ease::Linear);
}

void DyeManager::HideDye(float time)
{
    for (const engine::Ref<Dye>& dye : dyes)
    {
        if (!dye) continue;
        if (time <= 0)
        {
            // Without this, a ShowDye tween still waiting out its delay would scale the pot up
            // again.
            engine::KillTweens(dye->transform);
            dye->transform->localScale = engine::Vector3(0, 0, 0);
        }
        else
            engine::Tweens::Scale(dye->transform, 0.0f, time).SetEase(engine::Ease::Linear);
    }
}

int DyeManager::GetNailDateColorCount() const
{
    return static_cast<int>(nailData.colorCount.size());
}

int DyeManager::GetColorCount(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= nailData.colorCount.size())
    {
        engine::Log::Error("dye", "no colour {} in nail design {}", index, nailData.id);
        return 0;
    }
    return nailData.colorCount[static_cast<size_t>(index)];
}

engine::Vector3 DyeManager::GetDyeTipsPoint(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= dyes.size() || !dyes[static_cast<size_t>(index)])
    {
        engine::Log::Error("dye", "no pot {}", index);
        return transform->position();
    }
    const Dye& dye = *dyes[static_cast<size_t>(index)];
    // A pot without a tips point answers with its own position.
    return dye.TipsPoint ? dye.TipsPoint->position() : dye.transform->position();
}

void DyeManager::DyeAddNeedCount()
{
    // Growing the pots together keeps the recipe's proportions: needs of 2 and 1 become 4 and 2. A
    // pot with batch 0 stays at 0.
    for (const engine::Ref<Dye>& dye : dyes)
        if (dye) dye->SetNeedCount();
}

} // namespace salon
