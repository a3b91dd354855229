/*
 * Shows adverts through the kit with a window present and checks the overlay the player sees: its
 * texts, its close button and how it takes pointer input. Each test shows the shared request,
 * advances frames with Step, then finds the overlay's objects by name and reads their components.
 * The request's callbacks append to one list, so a test compares the order of the reports as well
 * as their presence. Reports come from the frame loop, so a Step has to follow a close or a click
 * before the list is read.
 */
#include "engine/kits/AdOverlayView.h"

#include "KitsFixture.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <string>
#include <vector>

using namespace engine;
using namespace engine::kits;

namespace
{
class AdOverlayViewTest : public KitsTest
{
protected:
    LocalAdvertisingKit& kit = LocalAdvertisingKit::Get();
    std::shared_ptr<AdRequest> request = AdRequest::Create();
    std::vector<std::string> heard;

    void SetUp() override
    {
        KitsTest::SetUp();
        // Has to follow KitsTest::SetUp, which turns headless mode on. Its TearDown puts the
        // earlier value back.
        Application::isHeadless = false; // a player in front of a window
        SceneManager::Register("First", [](Scene&) { GameObject::Create("firstThing"); });
        SceneManager::Register("Second", [](Scene&) { GameObject::Create("secondThing"); });
        SceneManager::LoadSceneNow("First");
        request->placement = "ShowTips_Rewrad";
        request->onHidden.push_back([this](const std::string&) { heard.push_back("hidden"); });
        request->onClicked.push_back([this](const std::string&) { heard.push_back("clicked"); });
        request->onRewardReceived.push_back([this](const std::string&, const AdReward&) { heard.push_back("reward"); });
    }
    // Inactive objects are included because the panel is still looked up after the advert has
    // closed and deactivated it. TextOf and CloseButton dereference the result, so they need an
    // overlay that a show has already built.
    static GameObject* Part(const std::string& name) { return GameObject::FindIncludingInactive(name); }
    static std::string TextOf(const std::string& name) { return Part(name)->GetComponent<Text>()->text; }
    static Button* CloseButton() { return Part("adCloseButton")->GetComponent<Button>(); }
};
} // namespace

TEST_F(AdOverlayViewTest, DrawsTheAdvertOverEverythingAndFollowsItsCountdown)
{
    kit.ShowRewarded(request);
    GameObject* root = Part("adOverlay");
    ASSERT_NE(root, nullptr);
    // Living in the persistent scene is what lets the overlay outlast a scene load.
    EXPECT_EQ(root->scene, &SceneManager::Persistent());
    EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, AdOverlayView::SORTING_ORDER);

    Step(1);
    EXPECT_TRUE(Part("adPanel")->activeInHierarchy());
    EXPECT_EQ(TextOf("adKind"), "Rewarded video");
    EXPECT_EQ(TextOf("adPlacement"), "ShowTips_Rewrad");
    EXPECT_EQ(TextOf("adCountdown"), "Reward in 3");
    EXPECT_FALSE(CloseButton()->interactable);

    // With the step above this makes 180 frames of 1/60 s, the full 3 s of the countdown.
    Step(179);
    EXPECT_EQ(TextOf("adCountdown"), "Close to collect your reward");
    EXPECT_TRUE(CloseButton()->interactable);

    CloseButton()->onClick.Invoke();
    Step(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"reward", "hidden"}));
    EXPECT_FALSE(Part("adPanel")->activeSelf());
}

TEST_F(AdOverlayViewTest, SurvivesSceneLoadsAndIsBuiltOnce)
{
    kit.ScriptNext(AdOutcome::Close);
    kit.ShowInterstitial(request);
    Step(2);
    SceneManager::LoadScene("Second");
    Step(1);
    ASSERT_NE(GameObject::Find("secondThing"), nullptr);
    ASSERT_NE(Part("adOverlay"), nullptr);

    kit.ShowInterstitial(request);
    Step(1);
    EXPECT_TRUE(Part("adPanel")->activeInHierarchy());
    EXPECT_EQ(TextOf("adKind"), "Interstitial");
    // The comparison adds 1 for each match, so an overlay built again by the second show would
    // make the count 2.
    int overlays = 0;
    for (GameObject* go : SceneManager::Persistent().Objects())
        overlays += go->name == "adOverlay";
    EXPECT_EQ(overlays, 1);
}

TEST_F(AdOverlayViewTest, APointerOnTheAdvertClicksItAndOnTheEnabledCloseButtonClosesIt)
{
    Input::Install();
    Input::Reset();
    // A game button filling the screen under the advert.
    GameObject* gameCanvas = ui::CreateUIObject("gameCanvas");
    gameCanvas->AddComponent<Canvas>();
    GameObject* gameButton = ui::CreateUIObject("gameButton", gameCanvas->transform);
    RectTransform* rect = ui::GetRectTransform(gameButton);
    // Anchors on the parent's opposite corners with a zero size delta give the button exactly the
    // canvas's size.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    gameButton->AddComponent<Image>();
    int gameClicks = 0;
    gameButton->AddComponent<Button>()->onClick.AddListener([&] { gameClicks++; });

    kit.ShowRewarded(request);
    Step(1);
    // Press and release go into separate frames, so the button sees a pointer going down and then
    // coming up.
    auto clickAt = [](Vector2 p)
    {
        Input::QueueMouseMove(p.x, p.y);
        Input::QueueMouseButton(0, true);
        Step(1);
        Input::QueueMouseButton(0, false);
        Step(1);
    };
    Vector2 closeCentre = ui::ScreenCenter(*ui::GetRectTransform(Part("adCloseButton")));

    clickAt(closeCentre); // still counting down: the button does not work, and the game below hears nothing
    EXPECT_TRUE(kit.Overlay().showing());
    clickAt({Screen::width * 0.5f, Screen::height * 0.5f});
    Step(1);
    // A single entry also proves that the click on the disabled close button did not count as a
    // click on the advert.
    EXPECT_EQ(heard, (std::vector<std::string>{"clicked"}));

    // Six frames have passed since the show, so this reaches frame 186, beyond the 180 the
    // countdown needs.
    Step(180);
    clickAt(closeCentre);
    Step(1);
    EXPECT_FALSE(kit.Overlay().showing());
    EXPECT_EQ(heard, (std::vector<std::string>{"clicked", "reward", "hidden"}));
    // The two clicks on the close button and the one on the advert all landed over the game
    // button, and none got through.
    EXPECT_EQ(gameClicks, 0);

    clickAt({Screen::width * 0.5f, Screen::height * 0.5f}); // the advert has gone: the game hears again
    EXPECT_EQ(gameClicks, 1);
    Input::Reset();
}
