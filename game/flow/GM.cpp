/*
 * Connects the debug panel's buttons to level jumps, money and three stored switches. Changes of
 * level or switch are written to the settings first and take effect through a scene reload, where
 * Start reads the flags again. The target level is a local choice until GotoLevel stores it.
 */
#include "game/flow/GM.h"

#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/flow/GameManager.h"

#include <algorithm>
#include <limits>
#include <string>

namespace salon
{

namespace
{
// A click handler that outlives nothing: it reads its panel through a Ref.
void BindClick(const engine::Ref<engine::Button>& button, GM* self, void (GM::*operation)())
{
    // Buttons exist only with the debug tools on, so a missing one is normal and is skipped.
    if (!button) return;
    engine::Ref<GM> panel(self);
    button->onClick.AddListener(
        [panel, operation]
        {
            if (GM* gm = panel.Get()) (gm->*operation)();
        });
}
} // namespace

void GM::Start()
{
    // The flags at once, for whatever the first frame shows; the panel one frame later, so the level
    // controller has read the level it shows.
    ReadFlags();
    Invoke(&GM::InitGM, engine::Time::deltaTime);
}

void GM::ReadFlags()
{
    showHand = engine::Settings::GetInt(HAND, 0) == 1;
    showNail = engine::Settings::GetInt(GM_NAIL, 0) == 1;
    // This switch defaults to 1, so tips are allowed until HideTipUI has stored a 0.
    showTip = engine::Settings::GetInt(GM_HIDE_TIP, 1) == 1;
}

void GM::InitGM()
{
    BindClick(panel, this, &GM::HidePanel);
    BindClick(showPanelButton, this, &GM::ShowPanel);
    BindClick(addlevel, this, &GM::AddLevel);
    BindClick(lossLevel, this, &GM::LossLevel);
    BindClick(determineLevel, this, &GM::GotoLevel);
    BindClick(handButton, this, &GM::ShowHand);
    BindClick(nailButton, this, &GM::ShowNail);
    BindClick(addMoney, this, &GM::AddMoney);
    BindClick(hideTipUI, this, &GM::HideTipUI);

    // The target starts from the level being played, so a single press of plus or minus aims at a
    // neighbour.
    if (GameManager* gm = GameManager::Instance()) aimLevel = gm->curLevel;
    UpdateLevelText();
    ReadFlags();
}

void GM::UpdateLevelText()
{
    if (levelText) levelText->text = "Level:" + std::to_string(aimLevel);
}

void GM::ShowPanel()
{
    if (panel) panel->gameObject->SetActive(true);
    if (showPanelButton) showPanelButton->gameObject->SetActive(false);
}

void GM::HidePanel()
{
    if (panel) panel->gameObject->SetActive(false);
    if (showPanelButton) showPanelButton->gameObject->SetActive(true);
}

void GM::AddLevel()
{
    if (aimLevel < std::numeric_limits<int>::max()) // no upper limit but the int's
        aimLevel++;
    UpdateLevelText();
}

void GM::LossLevel()
{
    aimLevel = std::max(aimLevel - 1, 1);
    UpdateLevelText();
}

void GM::GotoLevel()
{
    engine::Settings::SetInt(G::LEVEL, aimLevel);
    if (GameManager* gm = GameManager::Instance()) gm->ReloadLevel();
}

// A stored 1 becomes 0 and any other value becomes 1. The absent value must match the default in
// ReadFlags: with no tip key stored, the default 1 counts as on and the first press stores 0.
void GM::FlipSwitch(const std::string& key, int absentValue)
{
    engine::Settings::SetInt(key, engine::Settings::GetInt(key, absentValue) == 1 ? 0 : 1);
    if (GameManager* gm = GameManager::Instance()) gm->ReloadLevel();
}

void GM::ShowHand()
{
    FlipSwitch(HAND, 0);
}
void GM::ShowNail()
{
    FlipSwitch(GM_NAIL, 0);
}
void GM::HideTipUI()
{
    FlipSwitch(GM_HIDE_TIP, 1);
}

void GM::AddMoney()
{
    if (GameManager* gm = GameManager::Instance()) gm->AddMoney(1000);
}

} // namespace salon
