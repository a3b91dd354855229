/*
 * Checks a group that shows the clicked tab as pressed and the other tabs as normal. The fixture
 * builds three tabs under one bar, and each test fills the group's button list before the first
 * Step, because the click handlers are registered at start. Clicks are made by invoking onClick
 * directly. A tab's state is read from two swappers, one on the button's object and one on its
 * icon, so a press must also reach the child.
 */
#include "game/ui/ButtonSwitch.h"

#include "../engine/EngineFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "game/ui/ButtonClickChangeImage.h"

#include <memory>
#include <string>

namespace
{

using salon::ButtonClickChangeImage;
using salon::ButtonSwitch;

ButtonClickChangeImage* Swapper(engine::GameObject* go)
{
    go->AddComponent<engine::Image>();
    auto* swapper = go->AddComponent<ButtonClickChangeImage>();
    // The two sprites have equal arguments but are separate objects, which is enough because the
    // checks compare pointers.
    swapper->initialImageSprite = engine::Sprite::Create(nullptr, {0, 0, 10, 10});
    swapper->clickImageSprite = engine::Sprite::Create(nullptr, {0, 0, 10, 10});
    return swapper;
}

// A tab: a button whose own image and whose icon (first child) both swap pictures.
struct Tab
{
    engine::Button* button;
    ButtonClickChangeImage* frame;
    ButtonClickChangeImage* icon;

    // Needs a Step first, because frame->image and icon->image are only set at start.
    bool Pressed() const
    {
        return frame->image->sprite == frame->clickImageSprite && icon->image->sprite == icon->clickImageSprite;
    }
    // The frame must show exactly its normal sprite. The helpers never assign that sprite to the
    // image, so it has to come from the code under test. The icon only has to show something other
    // than its pressed picture.
    bool Normal() const { return frame->image->sprite == frame->initialImageSprite && !IconPressed(); }
    bool IconPressed() const { return icon->image->sprite == icon->clickImageSprite; }
};

Tab MakeTab(const std::string& name, engine::Transform* parent)
{
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
    ButtonClickChangeImage* frame = Swapper(go);
    engine::Button* button = go->AddComponent<engine::Button>();
    // The icon has to be the button's first child, since a press is passed on to first children
    // only.
    ButtonClickChangeImage* icon = Swapper(engine::ui::CreateUIObject(name + "Icon", go->transform));
    return {button, frame, icon};
}

class ButtonSwitchTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::GameObject* bar = engine::ui::CreateUIObject("buttonSwitch");
        group = bar->AddComponent<ButtonSwitch>();
        for (const char* name : {"pens", "nails", "extra"})
            tabs.push_back(MakeTab(name, bar->transform));
    }
    ButtonSwitch* group = nullptr;
    std::vector<Tab> tabs;
};

} // namespace

TEST_F(ButtonSwitchTest, TheClickedButtonShowsPressedAndEveryOtherNormal)
{
    group->buttons = {tabs[0].button, tabs[1].button, tabs[2].button};
    Step(); // Start registers the clicks
    // The sequence goes forward, back and on to the last tab, then clicks that tab again. The
    // repeat must leave it pressed, which a plain toggle would not do.
    for (int pick : {1, 0, 2, 2})
    {
        tabs[pick].button->onClick.Invoke();
        for (int i = 0; i < 3; i++)
        {
            if (i == pick)
            {
                EXPECT_TRUE(tabs[i].Pressed()) << "picked " << pick << ", tab " << i;
            }
            else
            {
                EXPECT_TRUE(tabs[i].Normal()) << "picked " << pick << ", tab " << i;
            }
        }
    }
}

TEST_F(ButtonSwitchTest, TheGroupEndsAtItsFirstUnsetEntry)
{
    // Registering handlers skips the empty entry, but resetting stops at it. A click on tab 0
    // therefore never gets as far as tab 2, which keeps its pressed picture from the click before.
    group->buttons = {tabs[0].button, nullptr, tabs[2].button};
    Step();
    tabs[2].button->onClick.Invoke(); // the third entry still has its click handler
    EXPECT_TRUE(tabs[2].Pressed());
    tabs[0].button->onClick.Invoke();
    EXPECT_TRUE(tabs[0].Pressed());
    EXPECT_TRUE(tabs[2].Pressed()) << "entries after an unset one are not reset";
}

TEST_F(ButtonSwitchTest, HandlersAreRegisteredOnceForEverySetButton)
{
    group->buttons = {tabs[0].button, nullptr, tabs[1].button};
    Step();
    EXPECT_EQ(tabs[0].button->onClick.listenerCount(), 1);
    EXPECT_EQ(tabs[1].button->onClick.listenerCount(), 1);
    // The third tab is not in the list, so it gets no listener although it sits under the same
    // bar.
    EXPECT_EQ(tabs[2].button->onClick.listenerCount(), 0);
    group->ClickButton(nullptr); // nothing pressed: nothing changes, no crash
}

TEST_F(ButtonSwitchTest, AGroupDestroyedBeforeAClickIsNotCalled)
{
    group->buttons = {tabs[0].button, tabs[1].button};
    Step();
    // Only the group component is destroyed; the bar and its buttons stay. The Step lets the
    // destruction take effect, and the button can then still be clicked with no group behind it.
    engine::GameObject::Destroy(group);
    Step();
    tabs[0].button->onClick.Invoke();
    EXPECT_FALSE(tabs[0].IconPressed());
}
