/*
 * Checks a component that swaps its image between a normal and a pressed picture, passes a press
 * down through first children, and moves its object among its siblings. The tests build objects
 * with a helper, step one frame so that each component takes its image, and then call the handlers
 * directly. Pictures are compared by pointer, so two sprites made from the same arguments still
 * count as different.
 */
#include "game/ui/ButtonClickChangeImage.h"

#include "../engine/EngineFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"

#include <memory>
#include <string>

namespace
{

using salon::ButtonClickChangeImage;
using SpritePtr = std::shared_ptr<engine::Sprite>;

SpritePtr MakeSprite(const std::string& name)
{
    // Every call makes a new sprite, and that identity is what the tests compare. The name only
    // makes failure messages readable.
    SpritePtr sprite = engine::Sprite::Create(nullptr, {0, 0, 10, 10});
    sprite->name = name;
    return sprite;
}

// An image with its own normal and pressed pictures.
ButtonClickChangeImage* Swapper(const std::string& name, engine::Transform* parent)
{
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
    // The swapper takes the image from its own object at start, so the object needs one before the
    // first Step. The image is not given a picture here; tests that depend on the first picture
    // set it themselves.
    go->AddComponent<engine::Image>();
    auto* swapper = go->AddComponent<ButtonClickChangeImage>();
    swapper->initialImageSprite = MakeSprite(name + " normal");
    swapper->clickImageSprite = MakeSprite(name + " pressed");
    return swapper;
}

const SpritePtr& Shown(const ButtonClickChangeImage* swapper)
{
    // Looks the image up on the object instead of going through swapper->image, so it also works
    // before start, when that reference is not yet set.
    return swapper->GetComponent<engine::Image>()->sprite;
}

class ButtonClickChangeImageTest : public EngineTest
{
};

} // namespace

TEST_F(ButtonClickChangeImageTest, ClickTogglesAndAnyOtherPictureBecomesTheNormalOne)
{
    ButtonClickChangeImage* tab = Swapper("tab", nullptr);
    Step();
    ASSERT_EQ(tab->image.Get(), tab->GetComponent<engine::Image>()) << "the image is taken at start";
    struct Case
    {
        SpritePtr before, after;
    };
    const SpritePtr stranger = MakeSprite("stranger");
    // Only the normal picture leads to the pressed one. The pressed picture, an unknown one and
    // none at all lead to the normal one, so the toggle depends on whether the normal picture is
    // showing.
    for (const Case& c :
         {Case{tab->initialImageSprite, tab->clickImageSprite}, Case{tab->clickImageSprite, tab->initialImageSprite},
          Case{stranger, tab->initialImageSprite}, Case{nullptr, tab->initialImageSprite}})
    {
        tab->image->sprite = c.before;
        tab->ButtonClick();
        EXPECT_EQ(Shown(tab), c.after) << (c.before ? c.before->name : "none");
    }
}

TEST_F(ButtonClickChangeImageTest, DownPressesTheFirstChildChainAndStopsWhereItBreaks)
{
    // tab > icon > label, and tab's second child; label's first child has no swapper, so its child is not
    // reached.
    ButtonClickChangeImage* tab = Swapper("tab", nullptr);
    // Creation order sets the sibling order: icon comes before second, which makes icon the first
    // child that the press follows.
    ButtonClickChangeImage* icon = Swapper("icon", tab->transform);
    ButtonClickChangeImage* second = Swapper("second", tab->transform);
    ButtonClickChangeImage* label = Swapper("label", icon->transform);
    engine::GameObject* plain = engine::ui::CreateUIObject("plain", label->transform);
    ButtonClickChangeImage* beyond = Swapper("beyond", plain->transform);
    Step();
    for (ButtonClickChangeImage* s : {tab, icon, second, label, beyond})
        s->image->sprite = s->initialImageSprite;

    tab->ButtonDown();
    EXPECT_EQ(Shown(tab), tab->clickImageSprite);
    EXPECT_EQ(Shown(icon), icon->clickImageSprite);
    EXPECT_EQ(Shown(label), label->clickImageSprite);
    EXPECT_EQ(Shown(second), second->initialImageSprite) << "only first children";
    EXPECT_EQ(Shown(beyond), beyond->initialImageSprite) << "the chain ends at a child without a swapper";

    // Release puts back only the tab's own picture. For the children it runs the same press as
    // ButtonDown, so icon and label stay pressed.
    tab->ButtonUp();
    EXPECT_EQ(Shown(tab), tab->initialImageSprite);
    EXPECT_EQ(Shown(icon), icon->clickImageSprite) << "release presses the chain below the button itself";
    EXPECT_EQ(Shown(label), label->clickImageSprite);
}

TEST_F(ButtonClickChangeImageTest, BeforeStartNothingChanges)
{
    // No Step comes before the handlers, so the image reference is still unset and all three have
    // to return without touching anything.
    ButtonClickChangeImage* tab = Swapper("tab", nullptr);
    tab->GetComponent<engine::Image>()->sprite = nullptr;
    tab->ButtonDown();
    tab->ButtonUp();
    tab->ButtonClick();
    EXPECT_EQ(Shown(tab), nullptr);
}

TEST_F(ButtonClickChangeImageTest, ChildOrderMovesToTheSecondPlaceOrTheLast)
{
    engine::GameObject* row = engine::ui::CreateUIObject("row");
    ButtonClickChangeImage* a = Swapper("a", row->transform);
    Swapper("b", row->transform);
    ButtonClickChangeImage* c = Swapper("c", row->transform);
    // The row goes from a, b, c to a, c, b, which puts c at index 1. Moving a to the end then
    // gives c, b, a, with a at index 2.
    c->InvokeSetGameObjectChildOrderToFrist();
    EXPECT_EQ(c->transform->GetSiblingIndex(), 1) << "the second place, not the first";
    a->InvokeSetGameObjectChildOrderToLast();
    EXPECT_EQ(a->transform->GetSiblingIndex(), 2);

    engine::GameObject* alone = engine::ui::CreateUIObject("alone");
    ButtonClickChangeImage* only = Swapper("only", alone->transform);
    // Index 1 does not exist in a row of one, so the object stays at 0.
    only->InvokeSetGameObjectChildOrderToFrist();
    EXPECT_EQ(only->transform->GetSiblingIndex(), 0) << "clamped to the siblings there are";
    ButtonClickChangeImage* root = Swapper("root", nullptr);
    root->InvokeSetGameObjectChildOrderToFrist(); // a root has no siblings to move among: logged, no crash
    root->InvokeSetGameObjectChildOrderToLast();
}
