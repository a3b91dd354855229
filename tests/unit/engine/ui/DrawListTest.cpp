/*
 * Builds small UI trees through the fixture and checks what ui::CollectDrawList makes of them:
 * item order, screen corners, group alpha, clipping and tint. Other tests call parts directly:
 * ui::FilledShape on a bare Image, SetNativeSize and DrawnRect on an image with a sprite, and the
 * size estimates of a lone Text. The collected list is a snapshot, so a test that changes the tree
 * or a button collects again before it looks. Expected pixels rest on a canvas whose unit is one
 * pixel at 1080 x 1920 and half a pixel at 540 x 960.
 */
#include "UIFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

using namespace engine;

namespace
{
class DrawListTest : public UITest
{
};

// Reduces the list to object names so that one comparison covers order, omissions and extras; two
// objects with the same name cannot be told apart in it.
std::vector<std::string> Names(const std::vector<ui::DrawItem>& items)
{
    std::vector<std::string> out;
    for (auto& i : items)
        out.push_back(i.graphic->gameObject->name);
    return out;
}

void ExpectColor(Color actual, Color expected)
{
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}
} // namespace

TEST_F(DrawListTest, DrawsInSiblingOrderDepthFirstSkippingWhatCannotShow)
{
    Canvas* canvas = MakeCanvas();
    Image* a = MakeImage("a", canvas->transform, {0, 0}, {100, 100});
    MakeImage("a1", a->transform, {0, 0}, {50, 50});
    MakeImage("b", canvas->transform, {0, 0}, {100, 100});
    MakeImage("hidden", canvas->transform, {0, 0}, {100, 100})->gameObject->SetActive(false);
    MakeImage("clear", canvas->transform, {0, 0}, {100, 100})->color = Color::clear();
    MakeImage("empty", canvas->transform, {0, 0}, {0, 100});
    // Active, opaque and of full size, but a fill amount of 0 leaves no shape to draw, so it is
    // left out like the three before it.
    Image* unfilled = MakeImage("unfilled", canvas->transform, {0, 0}, {100, 100});
    unfilled->type = Image::Type::Filled;
    unfilled->fillAmount = 0;
    ui::CreateUIObject("blank", canvas->transform)->AddComponent<Text>();
    auto* label = ui::CreateUIObject("label", canvas->transform)->AddComponent<Text>();
    label->text = "Level 3";
    MakeImage("last", canvas->transform, {0, 0}, {100, 100});

    // a1 is the only child of a, so this changes nothing: sibling order counts within one parent,
    // and a1 still comes before b.
    a->transform->GetChild(0)->SetAsLastSibling();
    auto items = ui::CollectDrawList(*canvas);
    std::vector<std::string> expected{"a", "a1", "b", "label", "last"};
    EXPECT_EQ(Names(items), expected);
    EXPECT_EQ(items[3].kind, ui::DrawItem::Kind::Text);
    EXPECT_EQ(items[3].text, label);

    // This second "b" is distinguishable only by its place: the older one follows a, so a "b" at
    // the front must be the new one.
    MakeImage("b", canvas->transform, {0, 0}, {1, 1})->transform->SetAsFirstSibling();
    EXPECT_EQ(Names(ui::CollectDrawList(*canvas)).front(), "b");
}

TEST_F(DrawListTest, ItemsCarryScreenCornersAndScale)
{
    // The size is set before the canvas is made, so the canvas has the right scale without a Step.
    Screen::SetSize(540, 960);
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("progressUI", canvas->transform, {100, 0}, {200, 100});
    auto items = ui::CollectDrawList(*canvas);
    ASSERT_EQ(items.size(), 1u);
    const ui::DrawItem& item = items[0];
    EXPECT_EQ(item.image, image);
    EXPECT_FLOAT_EQ(item.pixelsPerUnit, 0.5f);
    // 200 x 100 units at scale 0.5, centred 50 px right of the middle: x 270..370, y 455..505.
    EXPECT_EQ(item.corners[0], Vector2(270, 455));
    // Corner 0 is the bottom left and corner 2 the one diagonally opposite, with y growing
    // upwards.
    EXPECT_EQ(item.corners[2], Vector2(370, 505));
    EXPECT_FLOAT_EQ(item.screenRect.width, 100);
    EXPECT_FALSE(item.clipped);
}

TEST_F(DrawListTest, GroupAlphasMultiplyUnlessAGroupIgnoresItsParents)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* outer = MakeRect("outer", canvas->transform, {0, 0}, {500, 500});
    outer->gameObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* inner = MakeRect("inner", outer, {0, 0}, {400, 400});
    inner->gameObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* image = MakeImage("image", inner, {0, 0}, {100, 100});
    image->color = {1, 0, 0, 0.8f};
    Image* free = MakeImage("free", inner, {0, 0}, {100, 100});
    auto* own = free->gameObject->AddComponent<CanvasGroup>();
    own->alpha = 0.9f;
    // Cuts the chain at this object: its 0.9 stands alone instead of becoming 0.5 x 0.5 x 0.9 =
    // 0.225.
    own->ignoreParentGroups = true;

    auto items = ui::CollectDrawList(*canvas);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0].groupAlpha, 0.25f);
    // The item's colour already includes the group alpha: 0.8 x 0.5 x 0.5 = 0.2. Multiplying it by
    // groupAlpha again would fade the image twice. Red stays 1, so the colour channels are not
    // premultiplied.
    EXPECT_FLOAT_EQ(items[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(items[0].color.r, 1);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.9f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(image->transform), 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(free->transform), 0.9f);
}

TEST_F(DrawListTest, MasksClipChildrenAndDropThoseOutside)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* view = MakeRect("view", canvas->transform, {0, 0}, {400, 300}); // x 340..740
    view->gameObject->AddComponent<RectMask2D>();
    MakeImage("inside", view, {0, 0}, {100, 100});
    // Centred on the view's right edge at x 740, it spans 690..790 and is kept; the next one spans
    // 890..990 and is dropped.
    MakeImage("straddling", view, {200, 0}, {100, 100});
    MakeImage("outside", view, {400, 0}, {100, 100});
    Image* maskImage = MakeImage("masked", canvas->transform, {0, 0}, {10, 10});
    maskImage->gameObject->AddComponent<Mask>()->showMaskGraphic = false;

    auto items = ui::CollectDrawList(*canvas);
    std::vector<std::string> expected{"inside", "straddling"};
    EXPECT_EQ(Names(items), expected);
    EXPECT_TRUE(items[1].clipped);
    // The clip rectangle is the whole view in screen pixels, not the 50 px of the item that remain
    // visible.
    EXPECT_FLOAT_EQ(items[1].clipRect.x, 340);
    EXPECT_FLOAT_EQ(items[1].clipRect.width, 400);
}

TEST_F(DrawListTest, ButtonsTintTheirTargetByState)
{
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* tips = MakeButton("TipsButton", canvas->transform, {0, 0}, {200, 200}, &clicks);
    tips->interactable = false;
    auto items = ui::CollectDrawList(*canvas);
    ASSERT_EQ(items.size(), 1u);
    ExpectColor(items[0].color, tips->disabledColor);
    // The button is still not interactable, but without a transition its state no longer tints the
    // image.
    tips->transition = Button::Transition::None;
    ExpectColor(ui::CollectDrawList(*canvas)[0].color, Color::white());
}

TEST_F(DrawListTest, FilledShapeCutsTheUnitSquareByMethodAndOrigin)
{
    struct Case
    {
        const char* what;
        Image::FillMethod method;
        // What the number means depends on the method: 0 is left for horizontal but bottom for
        // radial fills, and 1 is right or top for the straight ones.
        int origin;
        float amount;
        bool clockwise;
        // Corners as fractions of the image, compared point by point, so the starting point and
        // the winding matter too. Radial shapes start at the centre: a clockwise quarter from the
        // top goes to (0.5, 1), round the corner (1, 1) and ends at (1, 0.5).
        std::vector<Vector2> shape;
    };
    const Case cases[] = {
        {"horizontal from the left",
         Image::FillMethod::Horizontal,
         0,
         0.25f,
         true,
         {{0, 0}, {0, 1}, {0.25f, 1}, {0.25f, 0}}},
        {"horizontal from the right",
         Image::FillMethod::Horizontal,
         1,
         0.25f,
         true,
         {{0.75f, 0}, {0.75f, 1}, {1, 1}, {1, 0}}},
        {"vertical from the top", Image::FillMethod::Vertical, 1, 0.5f, true, {{0, 0.5f}, {0, 1}, {1, 1}, {1, 0.5f}}},
        {"radial quarter from the top, clockwise",
         Image::FillMethod::Radial360,
         2,
         0.25f,
         true,
         {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
        {"radial half from the bottom, counter-clockwise",
         Image::FillMethod::Radial360,
         0,
         0.5f,
         false,
         {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}}},
        {"nothing", Image::FillMethod::Radial360, 0, 0, true, {}},
        {"full", Image::FillMethod::Radial360, 0, 1, true, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Image image;
        image.type = Image::Type::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        image.fillClockwise = c.clockwise;
        auto shape = ui::FilledShape(image);
        // Must stop on a mismatch, because the loop below indexes both lists by one count.
        ASSERT_EQ(shape.size(), c.shape.size());
        for (size_t i = 0; i < shape.size(); i++)
        {
            EXPECT_NEAR(shape[i].x, c.shape[i].x, 1e-5f) << "point " << i;
            EXPECT_NEAR(shape[i].y, c.shape[i].y, 1e-5f) << "point " << i;
        }
    }
}

TEST_F(DrawListTest, NativeSizeAndPreserveAspectUseTheSpritesPixels)
{
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("moneyIcon", canvas->transform, {0, 0}, {10, 10});
    image->SetNativeSize();
    EXPECT_TRUE(Log::Contains("SetNativeSize without a sprite"));
    EXPECT_EQ(Rt(image)->sizeDelta(), Vector2(10, 10));

    image->sprite = Sprite::Create(nullptr, {0, 0, 64, 32});
    image->SetNativeSize();
    EXPECT_EQ(Rt(image)->sizeDelta(), Vector2(64, 32));

    Rt(image)->SetSizeDelta({100, 100});
    image->preserveAspect = true;
    // The 2:1 sprite fits the full width of 100, so its height is 50, centred on the pivot: y runs
    // from -25 to 25.
    Rect drawn = image->DrawnRect();
    EXPECT_FLOAT_EQ(drawn.width, 100);
    EXPECT_FLOAT_EQ(drawn.height, 50);
    EXPECT_FLOAT_EQ(drawn.y, -25);
}

TEST_F(DrawListTest, TextSizeEstimatesCountCharactersNotBytes)
{
    Text text;
    text.fontSize = 40;
    text.text = "abcd\nab";
    // The longest line sets the width, four characters at 0.55 of the font size: 88. The line
    // break adds height, not width.
    EXPECT_FLOAT_EQ(text.preferredWidth(), 4 * 0.55f * 40);
    EXPECT_FLOAT_EQ(text.preferredHeight(), 2 * 40);
    // Three characters but nine bytes in UTF-8; counting bytes would give 198 instead of 66.
    text.text = "钱不够";
    EXPECT_FLOAT_EQ(text.preferredWidth(), 3 * 0.55f * 40);
}
