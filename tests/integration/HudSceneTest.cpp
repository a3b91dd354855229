// The play scene's canvas as the game builds it: what shows at load, and the dye tips over the pots.
#include "FlowSceneFixture.h"
#include "engine/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageManager.h"
#include "game/painting/Dye.h"
#include "game/painting/DyeManager.h"
#include "game/ui/PlayUI.h"

#include <string>

using namespace salon;
using engine::GameObject;

namespace
{
// Looks among inactive objects too, then asks for activeInHierarchy, so a widget that is switched
// on under a switched-off parent counts as hidden. A name that no object bears gives false as
// well, so a renamed widget must be renamed in the lists below.
bool ShownInScene(const std::string& name)
{
    GameObject* object = GameObject::FindIncludingInactive(name);
    return object && object->activeInHierarchy();
}

TEST_F(FlowSceneTest, HudShowsOnlyThePrePlayWidgetsAtLoad)
{
    GameManager* gm = LoadPlay();
    ASSERT_NE(gm->playUI.Get(), nullptr);
    for (const char* name : {"startButton", "settingButton", "coinText", "moneyIcon"})
        EXPECT_TRUE(ShownInScene(name)) << name;
    // The debug panel has a "levelText" of its own.
    EXPECT_TRUE(gm->playUI->levelText->gameObject->activeInHierarchy());
    for (const char* name : {"nextButton",
                             "nextStepButton",
                             "dumpDyeNextStepButton",
                             "drawNailNextStepButton",
                             "resultDrawButton",
                             "returnButton",
                             "skipButton",
                             "TipsButton",
                             "shopButton",
                             "handImage",
                             "tap",
                             "aimNailImage",
                             "startAimImage",
                             "profitUI",
                             "share",
                             "settlementPanel",
                             "resultUI",
                             "Toast",
                             "TipsPrefab",
                             "scale",
                             "dyeProgressBox",
                             "rockerPanel"})
        EXPECT_FALSE(ShownInScene(name)) << name;
    EXPECT_EQ(gm->playUI->levelText->text, "level 1") << "the language manager's label";
    // Every button of the HUD has something to do (the triple button's handler comes with its panel's start).
    for (auto* button : GameObject::FindObjectsOfType<engine::Button>(true))
    {
        // The search spans the whole scene, inactive objects included, so buttons of hidden panels
        // are checked too. IsChildOf then drops the buttons outside the HUD.
        if (button->transform->IsChildOf(gm->playUI->transform) && button->gameObject->name != "tripleMoneyButton")
        {
            EXPECT_GT(button->onClick.listenerCount(), 0) << button->gameObject->name;
        }
    }
}

// The play scene's language manager chooses once from the device's language; the level label comes from it.
TEST_F(FlowSceneTest, TheLevelLabelSpeaksTheLanguageChosenAtTheFirstScene)
{
    // The system language and languageData are static and outlive a scene, so the test restores
    // the one and clears the other before it ends.
    const std::string saved = engine::Application::SystemLanguage();
    // A null languageData makes the next load choose afresh; data left by an earlier test would
    // keep that test's language.
    LanguageManager::languageData = nullptr;
    engine::Application::SetSystemLanguage("ChineseTraditional");
    GameManager* gm = LoadPlay();
    EXPECT_EQ(gm->playUI->levelText->text, "关卡 1");

    // languageData stays filled here, so the new device language must not reach the label while
    // the new level number must.
    engine::Application::SetSystemLanguage("French");
    engine::Settings::SetInt(G::LEVEL, 2);
    gm = LoadPlay();
    EXPECT_EQ(gm->playUI->levelText->text, "关卡 2") << "a later scene keeps the first choice";

    engine::Application::SetSystemLanguage(saved);
    LanguageManager::languageData = nullptr;
}

TEST_F(FlowSceneTest, PaidTipsAreRebuiltOverEveryPotAfterTheStart)
{
    // Stored before the load, so the scene starts with the tips already paid for.
    engine::Settings::SetInt(G::DYE_TIP, 1);
    GameManager* gm = LoadPlay();
    gm->GameStartClick();
    StepSeconds(2.0f);
    PlayUI* hud = gm->playUI;
    DyeManager* pots = DyeManager::Instance();
    ASSERT_NE(pots, nullptr);
    // One tip per pot colour. A mismatch stops the test here, because the loop uses a tip's index
    // to reach into dyes.
    ASSERT_EQ(hud->TipsParent->childCount(), pots->GetNailDateColorCount());
    engine::Camera* camera = engine::Camera::main();
    for (int i = 0; i < hud->TipsParent->childCount(); i++)
    {
        engine::Transform* tip = hud->TipsParent->GetChild(i);
        EXPECT_TRUE(tip->gameObject->activeSelf());
        // Tip i belongs to pot i: the pot's world point is projected through the main camera and
        // may differ from the tip by one screen unit on each axis.
        const engine::Vector3 screen = camera->WorldToScreenPoint(pots->GetDyeTipsPoint(i));
        EXPECT_NEAR(tip->position().x, screen.x, 1.0f);
        EXPECT_NEAR(tip->position().y, screen.y, 1.0f);
        // Compared by pointer: the pot must hold the very Text of its tip's first child, or its
        // count would go to another label.
        EXPECT_EQ(pots->dyes[static_cast<size_t>(i)]->uiCountText.Get(),
                  tip->GetChild(0)->GetComponent<engine::Text>());
    }
    EXPECT_FALSE(hud->TipsButton->interactable);
}

} // namespace
