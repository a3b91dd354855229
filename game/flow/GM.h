#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <string>

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace salon
{

// Debug panel: jump to a level, add money, and three stored display switches that other code reads
// through the static flags (pointing hand, target-nail picture in pouring levels, tips and redraw
// buttons). The component is in every play scene and active, since the flags are read from the store only
// here; its buttons exist only while debugTools is set (a developer's --debug, or the QA driver).
class GM : public engine::Component
{
public:
    engine::Ref<engine::Button> panel;           // the open panel; a click on it closes it
    engine::Ref<engine::Button> showPanelButton; // opens the panel
    engine::Ref<engine::Button> addlevel;        // target level + 1
    engine::Ref<engine::Button> lossLevel;       // target level - 1 (not below 1)
    engine::Ref<engine::Button> determineLevel;  // go to the target level
    engine::Ref<engine::Button> handButton;      // toggles the pointing hand
    engine::Ref<engine::Button> nailButton;      // toggles the target-nail picture
    engine::Ref<engine::Button> addMoney;        // adds 1000 money
    engine::Ref<engine::Button> hideTipUI;       // toggles the tips buttons
    engine::Ref<engine::Text> levelText;         // "Level:" + aimLevel
    int aimLevel = 1;                            // target level

    static inline const std::string HAND = "gm_hand";
    static inline const std::string GM_NAIL = "gm_nail";
    static inline const std::string GM_HIDE_TIP = "gm_hide_tip";
    static inline bool showHand = false; // pointing hand at the pots
    static inline bool showNail = false; // pouring levels show the enlarged target-nail picture
    static inline bool showTip = false;  // the HUD may show its tips and redraw buttons
    // Developer tools are on: the scene builds the panel and its opener, and the M key pays coins. Off in
    // the shipped game, where anyone could give themselves money and levels.
    static inline bool debugTools = false;

    void InitGM();           // handlers, target level and the flags from the store
    static void ReadFlags(); // the three flags from the store
    void ShowPanel();
    void HidePanel();
    void AddLevel();
    void LossLevel();
    void GotoLevel(); // stores "Level" = aimLevel and reloads
    void ShowHand();  // each switch flips its stored key and reloads the level
    void ShowNail();
    void HideTipUI();
    void AddMoney(); // GameManager.AddMoney(1000)

protected:
    void Start() override;

private:
    void UpdateLevelText();
    static void FlipSwitch(const std::string& key, int absentValue);
};

} // namespace salon
