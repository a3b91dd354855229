/*
 * Shows toasts through ToastManager and steps time to check when the widget is visible, fully
 * opaque and gone again, also after the HUD scene is loaded anew.
 */
#include "game/ui/Toast.h"

#include "HudFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/ToastManager.h"

using namespace salon;

namespace
{
using ToastTest = HudTest;

TEST_F(ToastTest, ToastStaysFullyVisibleBetweenTwoShortFades)
{
    ToastManager::Show(PlayUI::TEST_TOAST);
    auto* toast = Named<Toast>("Toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(Shown("Toast"));
    EXPECT_EQ(Named("Toast")->transform->GetSiblingIndex(), Named("Canvas")->transform->childCount() - 1);
    EXPECT_EQ(toast->toastText->text, PlayUI::TEST_TOAST);
    // The checks fall at 0.25 s, 1.15 s and 1.55 s after the show: the first two must lie between
    // the fades, the last one after the fade out.
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(toast->cg->alpha, 1.0f);
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(toast->cg->alpha, 1.0f);
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown("Toast")) << "gone after about 1.4 s";
}

TEST_F(ToastTest, ZeroDurationFadesInAndStraightOut)
{
    ToastManager::Show("hi", 0);
    StepSeconds(0.3f);
    EXPECT_TRUE(Shown("Toast"));
    StepSeconds(0.2f);
    EXPECT_FALSE(Shown("Toast"));
}

TEST_F(ToastTest, FirstToastAfterASceneChangeFindsTheNewWidget)
{
    ToastManager::Show("one");
    LoadHud();
    ToastManager::Show("two");
    EXPECT_EQ(Named<Toast>("Toast")->toastText->text, "two");
    EXPECT_TRUE(Shown("Toast"));
}

} // namespace
