#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

#include <memory>
#include <string>

namespace engine
{
class Animator;
class Button;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Sprite;
class Text;
class Transform;
} // namespace engine

namespace salon
{

class BulletCharPanel;
class RockerPanel;
class SettlementPanel;
class ShareUI;
class ShopPanel;
class UnlockPlane;

// The play screen's heads-up display: one component on the "Canvas" holding every widget and panel of the
// play screen. It keeps almost no state: it is the set of visibility, text and layout operations the level
// flow, the stage, the camera, the pen and the pouring call, plus two advert-paid buttons (dye tips, day
// reward). Buttons are bound by the scene builder; the HUD registers no click handler itself.
class PlayUI : public engine::Component
{
public:
    // --- Texts ---
    engine::Ref<engine::Text> tipText;      // free hint line (ShowTip / HideTip)
    engine::Ref<engine::Text> coinText;     // money counter; its parent is the money box
    engine::Ref<engine::Text> levelText;    // the language's label and the level; its parent is the level box
    engine::Ref<engine::Text> progressText; // colour match "58%" after a contrast, inside `scale`
    engine::Ref<engine::Text> dumpTip;      // pouring hint
    engine::Ref<engine::Text> startDayText; // Game3 day label "d\nDay"; its parent is the day box

    // --- Images and objects ---
    engine::Ref<engine::Image> moneyIcon;             // coin icon: where every flying coin lands
    engine::Ref<engine::Image> progressUI;            // filled colour-progress bar; parent = progress box
    engine::Ref<engine::Image> handImage;             // pointing-hand hint (pivot at the fingertip)
    engine::Ref<engine::Image> aimNailImage;          // target-nail picture; carries a UIAnimation
    engine::Ref<engine::Image> mixAndMatchColorImage; // held for the scene; unused
    engine::Ref<engine::Image> dyeProgressUI;         // filled pouring bar; child 0's child 0 = swatch
    engine::Color dyeProgressColor{1, 1, 1, 1};       // the pouring bar while the cup's share is short
    engine::Color dyeProgressFullColor{0, 1, 0, 1};   // the pouring bar once the share is in
    engine::Ref<engine::GameObject> coverageBox;      // nail painting meter: painted share against the need
    engine::Ref<engine::Image> coverageUI;            // filled bar: the nail's painted share
    engine::Ref<engine::RectTransform> coverageMark;  // tick at the share the nail needs, on the bar
    engine::Ref<engine::Text> coverageText;           // "Painted 45% / 90%"
    engine::Color coverageColor{1, 1, 1, 1};          // the meter's fill below the need (full colour above)
    engine::Ref<engine::GameObject> shareUI;          // held for the scene; unused (see `share`)
    engine::Ref<engine::GameObject> profitUI;         // day-reward panel, shown by the level flow
    engine::Ref<engine::Image> dayProgressImage;      // day bar: [0] day text holder, [1] segment, [2] next day
    engine::Ref<engine::Image> startAimImage;         // Game3 target picture before play

    // --- Buttons (bound by the scene) ---
    engine::Ref<engine::Button> nextButton;             // -> GameManager.DumpDye
    engine::Ref<engine::Button> startButton;            // -> GameManager.GameStartClick
    engine::Ref<engine::Button> settingButton;          // -> GameManager.ShowSettings
    engine::Ref<engine::Button> nextStepButton;         // -> GameManager.ContrastColor
    engine::Ref<engine::Button> dumpDyeNextStepButton;  // -> GameManager.DrawNail
    engine::Ref<engine::Button> drawNailNextStepButton; // -> GameManager.DrawNailEnd
    engine::Ref<engine::Button> resultDrawButton;       // -> GameManager.ResultDraw
    engine::Ref<engine::Button> returnButton;           // -> GameManager.ContinueDraw
    engine::Ref<engine::Button> skipButton;             // -> GameManager.SkipButton
    engine::Ref<engine::Button> TipsButton;             // -> ShowAndCreateTips; child 0 text, child 1 image
    engine::Ref<engine::Button> profitButton;           // -> ProfitButton (inside profitUI)
    engine::Ref<engine::Button> shopButton;             // -> ShowShopScene; child 1 = "affordable" badge
    // Declines the day reward without an advert -> ProfitNoThank (inside profitUI): without it a player whose
    // adverts fail could never leave the day's last level.
    engine::Ref<engine::Button> profitNoThankButton;

    // --- Others ---
    engine::Ref<engine::Animator> coinTextAnim;         // money counter bounce, trigger "Blow"
    engine::Ref<RockerPanel> rockerPanel;               // on-screen stick, used by the level flow
    engine::Ref<SettlementPanel> settlementPanel;       // victory / failure panel
    engine::Ref<BulletCharPanel> bulletCharPanel;       // the customer's emoji bubble
    engine::Ref<UnlockPlane> unlockPlane;               // unlock panel, used by the level flow
    engine::Ref<engine::GameObject> scale;              // box of the colour-progress read-out
    engine::Ref<engine::RawImage> startAimRawImage;     // target marker over the Game3 customer
    engine::Ref<engine::GameObject> tap;                // tap hint toggled by the pen
    engine::Ref<engine::Text> dayRewardText;            // "+" amount on the day-reward panel
    std::shared_ptr<engine::Sprite> dayProgressComplete; // sprite of a passed day segment
    engine::Ref<engine::Transform> TipsParent;          // parent of the dye tips (full-screen, no layout)
    engine::Ref<engine::GameObject> TipsPrefab;         // template of one dye tip; child 0 is a text
    std::shared_ptr<engine::Sprite> TipsNoTouchSprite;  // the tips button's sprite once tips are shown
    engine::Ref<ShareUI> share;                         // share panel
    engine::Ref<ShopPanel> shopPanel;                   // shop panel over the play scene

    // Colour of the finished tips button's text and image, (201, 210, 222, 255) in 8-bit channels.
    static constexpr engine::Color TIPS_DONE_COLOR{201.0f / 255.0f, 210.0f / 255.0f, 222.0f / 255.0f, 1.0f};
    static inline const std::string SHOW_TIPS_PLACEMENT = "ShowTips_Rewrad";
    static inline const std::string PROFIT_PLACEMENT = "Profit_Rewrad";
    static inline const std::string TEST_TOAST = "This is a test toast!";
    static constexpr float SKIP_THRESHOLD = 60.0f; // a colour match below this offers the skip button
    static constexpr float DAY_BAR_BASE_WIDTH = 182.0f;
    static constexpr float DAY_BAR_SEGMENT_WIDTH = 52.0f;
    static constexpr float DAY_BAR_HEIGHT = 108.0f;

    // --- Pre-play and texts ---
    void GameStartUI();              // start button, shop button from level 2, its badge, Game3 target
    void UpdateUI(int curLevel = 1); // money and level texts
    void GameStartClick();           // hides start, level box, settings, shop and money box
    engine::Vector3 CollectMoneyPosition() const; // world (screen px) position of moneyIcon
    void ShowTip(const std::string* v = nullptr); // null keeps the text
    void ShowTip(const std::string& v) { ShowTip(&v); }
    void HideTip();
    void ShowNextButton();
    void HideNextButton();
    void BlowCoinText(); // bounce the money counter (or start its entry animation)
    void SetStartButton(bool isTure);
    void ShowSettlementPanel(bool isVictory = true);
    void ShowEmoji(bool isHappy, bool isEmoji = false);

    // --- Colour progress, pouring progress ---
    void ShowProgressUI();
    void HideProgressUI();
    void SetProgressUI(float value);               // fill of progressUI
    void SetProgressUI(bool isShow);               // shows or hides `scale`
    void SetProgressText(float value);             // min(100, ceil(value)) + "%"
    void SetDyeProgress(float value, engine::Color color);
    void SetDyeProgressUI(bool isShow);            // the pouring bar's box
    // The nail painting meter, shown: `painted` and `needed` as shares 0..1 (the need is the judgement's).
    void SetNailCoverage(float painted, float needed);
    void SetNailCoverageUI(bool isShow);
    // Counts the read-out up to `value` percent (0.5 s for 100) after showing return, skip (below 60, not
    // in Game1) and next. Started by the contrast on this component.
    engine::Sequence ProgressTextValueAnimation(float value);

    // --- Phase buttons ---
    void SetNextButton(bool isShow);
    void SetNextStepButton(bool isShow);
    void SetDumpDyeNextStepButton(bool isShow);
    void SetDrawNailNextStepButton(bool isShow);
    void SetReturnButton(bool isShow);
    void SetSkipButton(bool isShow);
    void SetDumpTipText(bool isShow);
    void SetAimNailImage(bool isShow);
    void SetTipsButton(bool isShow);      // shown only while GM.showTip
    void SetResultDrawButton(bool isShow); // shown only while GM.showTip

    // --- Hints and tips ---
    engine::Sequence ShowHand(); // hand shown for 0.6 s
    // Dye tips over the pots: free when "dye_tip" equals the level, otherwise after a rewarded advert.
    void ShowAndCreateTips();
    void HideTips();
    void ShowTips();

    // --- Rewards ---
    void SetShareUI(bool isShow); // tap sound; true: money box and share panel with the score's share
    void ProfitButton();          // day reward for a rewarded advert
    void ProfitNoThank();         // declines the day reward: on to the next step, nothing paid
    void InitDayProgreeUI();      // Game3 day bar
    void ShowShopScene();         // the shop panel over the play scene; hides the badge
    void SetMoneyImageInFront();  // moneyIcon to the top of the HUD's parent

    // --- Debug ---
    void TestFlyMoney(); // M key: a random coin flight of 50..199
    void TestToast();
    void TestHapticsFeedback(float intensity);

    // True from a day-reward press until its advert ended unpaid; for good once paid or declined.
    bool IsProfitBusy() const { return profitBusy; }

protected:
    void LateUpdate() override;

private:
    bool profitBusy = false;          // a day-reward advert, its coin flight or the decline is under way
    bool profitWaitingAdvert = false; // the day-reward advert has neither paid nor ended
    bool tipsWaitingAdvert = false;   // the tips advert has neither paid nor ended
    bool tipsBuilt = false;           // the tips exist (until the scene reloads)

    void BuildTips();      // one tip per pot at its screen point
    void FinishTipsButton(); // non-interactable, greyed
    void SetButton(const engine::Ref<engine::Button>& button, bool isShow);
    void SetProfitButtons(bool interactable);
};

} // namespace salon
