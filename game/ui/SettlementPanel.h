#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace salon
{

// Victory or failure panel of the levels that end by judging the nail. Victory pays a random base reward
// the moment it opens, bursts ten coin pictures toward the money icon and offers the triple button (twice
// the base again, then the next level). Failure shows its content, whose button retries the level.
class SettlementPanel : public engine::Component
{
public:
    engine::Ref<engine::GameObject> victoryPanel;  // victory content
    engine::Ref<engine::GameObject> failPanel;     // failure content
    engine::Ref<engine::Button> tripleMoneyButton; // takes the triple reward (handler registered at start)
    engine::Ref<engine::Text> moneyText;           // base reward; its position is the burst centre
    engine::Ref<engine::Text> tripleMoneyText;     // base reward x multiple
    engine::Ref<engine::Image> moneyImage;         // coin picture template, inactive, cloned for the burst
    // The failure content's button, bound by the scene to ResultUI.Retry: the phase is GameOver and nothing
    // else takes input, so without it a failed level would be a dead end.
    engine::Ref<engine::Button> retryButton;
    int money = 0;     // base reward of this victory
    int multiple = 3;  // multiplier shown on tripleMoneyText

    static constexpr int BURST_COINS = 10;

    void ShowVictoryPanel();
    void ShowFailPanel();
    void SetSettlementMoney(int money); // texts, then pays the base reward
    void TripleMoneyButton();           // pays 2 x money once, then the next level
    void CreateMoneyImage(int count);   // coin burst around moneyText
    engine::Sequence MoneyFly(engine::Ref<engine::GameObject> coin); // one coin: out, then to the money icon

    // True once the triple reward was taken (the button then stays dead).
    bool IsTripleTaken() const { return tripleTaken; }

protected:
    void Start() override;

private:
    bool tripleTaken = false; // the triple button pays once
};

} // namespace salon
