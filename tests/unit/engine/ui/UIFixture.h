/*
 * Gives UI tests a started engine with touch input, a fixed portrait screen and static helpers
 * that build canvases and elements. The builders stack: MakeButton goes through MakeImage and
 * MakeRect, so an element gets its size and position in one place. Tap queues touches and steps
 * frames, so a tested control hears them through the engine's input and not by a direct call.
 */
#pragma once

#include "../EngineFixture.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <string>

// A clean engine with input installed, a 1080 x 1920 screen (canvas scale 1) and helpers to build UI.
class UITest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::Input::Install();
        engine::Input::Reset();
    }
    // Screen size and input state are static and outlive the fixture, so they are put back before
    // the base tears the engine down.
    void TearDown() override
    {
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
        EngineTest::TearDown();
    }

    static engine::Canvas* MakeCanvas(const std::string& name = "Canvas")
    {
        return engine::ui::CreateUIObject(name)->AddComponent<engine::Canvas>();
    }
    static engine::RectTransform* Rt(engine::Component* c) { return engine::ui::GetRectTransform(c->gameObject); }
    static engine::RectTransform* Rt(engine::GameObject* go) { return engine::ui::GetRectTransform(go); }

    // A centre-anchored element: anchoredPosition and size in canvas units.
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchored,
                                           engine::Vector2 size)
    {
        engine::RectTransform* rt = Rt(engine::ui::CreateUIObject(name, parent));
        // Anchors and pivot stay as the new object has them; a test that needs others sets them
        // afterwards.
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(anchored);
        return rt;
    }
    static engine::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Vector2 anchored,
                                    engine::Vector2 size)
    {
        return MakeRect(name, parent, anchored, size)->gameObject->AddComponent<engine::Image>();
    }
    // The listener keeps the bare pointer, so the counter must outlive the button and must not be
    // null once it is clicked.
    static engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchored,
                                      engine::Vector2 size, int* clicks)
    {
        engine::Image* image = MakeImage(name, parent, anchored, size);
        auto* button = image->gameObject->AddComponent<engine::Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    static engine::Vector2 Centre(engine::Component* c) { return engine::ui::ScreenCenter(*Rt(c)); }

    // One finger: down, then up a frame later, each followed by a frame.
    static void Tap(engine::Vector2 p, int finger = 0)
    {
        engine::Input::QueueTouch(finger, engine::TouchEvent::Down, p.x, p.y);
        Step();
        engine::Input::QueueTouch(finger, engine::TouchEvent::Up, p.x, p.y);
        Step();
    }
};
