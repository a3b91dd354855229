#pragma once

#include "engine/Object.h"
#include "game/core/SingleInstance.h"
#include "game/painting/DumpDye.h"
#include "game/painting/DyeHeightData.h"
#include "game/painting/demo_20.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Image;
class Material;
class Texture;
class Transform;
} // namespace engine

namespace salon
{

// Orders references by the object they watch, so a Ref can key a map.
struct RefOrder
{
    template <class T> bool operator()(const engine::Ref<T>& a, const engine::Ref<T>& b) const
    {
        return a.RawHandle().get() < b.RawHandle().get();
    }
};

// The pouring corner of Game1 and Game4 levels: one cup per colour of the level's design beside an empty
// bottle (the manager's first child). In the Dump phase a tap on a cup brings it over the bottle and
// holding the finger down pours it: the bottle's colour becomes the mean of the poured colours weighted
// by the amount poured, and each cup shows how far it has filled its share of the recipe.
class DumpDyeManager : public SingleInstance<DumpDyeManager>
{
public:
    engine::Ref<engine::GameObject> dye;            // scene: the cup template
    std::shared_ptr<engine::Texture> nailOrigin;    // scene: pristine copy of the paintable nail texture
    std::shared_ptr<engine::Texture> nail;          // scene: the paintable nail texture (the pen's nail)
    std::shared_ptr<engine::Material> aimNail;      // scene: material of the preview nail
    engine::Ref<engine::Transform> nailTf;          // scene: the preview nail (not a child of the manager)
    std::vector<engine::Ref<salon::DumpDye>> dyes;  // the cups, in configuration order
    bool isDyeMove = false;                         // a cup is flying to the bottle; input waits
    bool isCanDump = false;                         // the finger was lifted since the last pour
    int dumpCount = 0;                              // pour counter of the automatic pour
    int dumpTotalCount = 0;                         // doses of the whole recipe
    engine::Ref<engine::Transform> emptyBottle;     // the bottle: the manager's first child
    engine::Ref<salon::DumpDye> emptyBottleDumpDye; // the bottle's vessel
    engine::Ref<salon::demo_20> emptyBottleDemo;    // the bottle's liquid surface
    engine::Ref<engine::Image> dumpLine;            // scene: fill guide image of the play screen
    engine::Ref<salon::DumpDye> curDumpDye;         // the cup over the bottle, if any
    bool isFrist = true;                            // nothing poured yet
    float dumpDyeRatio = 0;                         // total amount poured, bottle level units
    float curDyeTiltSpeed = 5;                      // rate of the cup's tilt easing, per second
    std::map<engine::Ref<salon::DumpDye>, DyeHeightData, RefOrder> dyesProgress; // per cup: share and poured

    static constexpr float FULL_HEIGHT = 0.1f;  // bottle level when full
    static constexpr float POUR_RATE = 0.025f;  // bottle level per second of pouring
    static constexpr float RAY_DISTANCE = 10;   // reach of the cup selection ray
    static constexpr float TILT_HELD = 65;      // degrees about local z while over the bottle
    static constexpr float TILT_POURING = 70;   // degrees about local z while pouring
    static constexpr float RIGHT_PROGRESS = 60; // colour progress above which the mix counts as right

    // Adds a cup of colour `value` (a "#RRGGBB" string) under the manager; DyeManager calls it per colour.
    void CreateDumpDye(std::string value);
    // Lines the cups up and sets each cup's share of the recipe (one frame after creation).
    void InitDye();
    // One frame of pouring input while the finger is down: select a cup, start the stream, or pour.
    void DumpDye();
    // The pouring view is reached: the hint hand under the first cup, and the preview nail slides in.
    void ShowDumpLine();
    // Hides the pouring bar.
    void HideDumpLine();
    // The bottle's colour scores above 60 against the target.
    bool DumpDyeRight();

    // The fill record of `cup`; null for a vessel that has none (the bottle, a foreign object).
    DyeHeightData* FindProgress(salon::DumpDye* cup);
    // The cup's progress toward its share: curHeight / aimHeight; a zero share is complete once poured.
    static float ShareProgress(const DyeHeightData& data);

protected:
    void Awake() override;
    void Update() override;

private:
    // One pour step of `deltaTime` s from the selected cup; a step that pours nothing is skipped.
    void Pour(float deltaTime);
    // A held press with a cup raised: the first press after a release starts the stream, later frames pour.
    void PourFrame();
    void ShowCupProgress();
};

} // namespace salon
