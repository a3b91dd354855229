#pragma once

#include "GameFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/kits/AnalyticsLog.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/ads/AdsManager.h"
#include "game/flow/FlyCoin.h"
#include "game/flow/GameManager.h"
#include "game/scenes/Builders.h"
#include "game/ui/PlayUI.h"

#include <string>

// The play scene's canvas as the HUD builder makes it, over a level controller that does not start (its
// Awake loads the shipped configuration; its operations work) and an advert manager. Adverts are the
// local kit's, headless, scripted by the tests.
class HudTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        wasHeadless = engine::Application::isHeadless;
        engine::Application::isHeadless = true;
        ResetKits();
        engine::SceneManager::Register("Hud", [](engine::Scene& scene) {
            using engine::GameObject;
            GameObject::Create("GameManager")->AddComponent<salon::GameManager>()->SetEnabled(false);
            GameObject::Create("AdsManager")->AddComponent<salon::AdsManager>();
            salon::scenes::BuildHud(scene);
            salon::scenes::RunLater();
            // The level controller's coin template, as the flow's builder makes it.
            GameObject* coin = engine::ui::CreateUIObject("flyCoinPrefab", GameObject::Find("Canvas")->transform);
            coin->AddComponent<engine::Image>();
            coin->AddComponent<salon::FlyCoin>();
            coin->SetActive(false);
            salon::GameManager::Instance()->flyCoinPrefab = coin;
        });
        LoadHud();
    }
    void TearDown() override
    {
        salon::AdsManager::successCallback = nullptr;
        ResetKits();
        engine::Application::isHeadless = wasHeadless;
        GameTest::TearDown();
    }
    void LoadHud()
    {
        engine::SceneManager::LoadSceneNow("Hud");
        Step();
        gm = salon::GameManager::Instance();
        hud = gm->playUI;
        // Past the unlock offer and the day reward: the next-step chain goes straight to the next level.
        gm->isShowUnlock = true;
        gm->isShowDay = true;
    }
    static void ResetKits()
    {
        engine::kits::LocalAdvertisingKit::Get().Reset();
        engine::kits::LocalAdvertisingKit::Get().instant = true;
        engine::kits::AnalyticsLog::Clear();
    }
    static void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    static void ScriptAdvert(engine::kits::AdOutcome outcome) { engine::kits::LocalAdvertisingKit::Get().ScriptNext(outcome); }

    template <class T = engine::GameObject> static T* Named(const std::string& name)
    {
        engine::GameObject* object = engine::GameObject::FindIncludingInactive(name);
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return object;
        else
            return object ? object->GetComponent<T>() : nullptr;
    }
    static bool Shown(const std::string& name)
    {
        engine::GameObject* object = Named(name);
        return object && object->activeInHierarchy();
    }
    // What a tap on the button does: its click handlers, when it takes clicks at all.
    static bool Press(engine::Button* button)
    {
        if (!button || !button->gameObject->activeInHierarchy() || !button->IsInteractable()) return false;
        button->onClick.Invoke();
        return true;
    }
    static bool Press(const std::string& name) { return Press(Named<engine::Button>(name)); }
    static std::string TextOf(const std::string& name)
    {
        auto* text = Named<engine::Text>(name);
        return text ? text->text : "<no text " + name + ">";
    }
    // Flying coins of the level controller now on screen.
    static int FlyingCoins()
    {
        int n = 0;
        for (auto* coin : engine::GameObject::FindObjectsOfType<salon::FlyCoin>())
            if (coin->gameObject->activeInHierarchy()) n++;
        return n;
    }
    static int StoredLevel() { return engine::Settings::GetInt(salon::G::LEVEL, 1); }

    salon::GameManager* gm = nullptr;
    salon::PlayUI* hud = nullptr;
    bool wasHeadless = false;
};
