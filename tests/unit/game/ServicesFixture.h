/*
 * Gives service tests a known start around state that outlives a test: the kits, the analytics
 * log, the headless flag and AdsManager's static callback. SetUp() clears the kits before the
 * scene loads, so whatever the manager does at its start lands in clean ones, and TearDown() puts
 * things back before the base fixture ends.
 */
#pragma once

#include "GameFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/kits/AnalyticsLog.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "engine/kits/LocalGeneralAnalyticsKit.h"
#include "engine/kits/LocalSocialKit.h"
#include "game/ads/AdsManager.h"

#include <string>
#include <vector>

// A fresh store, clean local kits, headless, and an empty scene "Services" with one AdsManager.
class ServicesTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        wasHeadless = engine::Application::isHeadless;
        engine::Application::isHeadless = true;
        ResetKits();
        engine::SceneManager::Register(
            "Services",
            [](engine::Scene&) { engine::GameObject::Create("AdsManager")->AddComponent<salon::AdsManager>(); });
        engine::SceneManager::LoadSceneNow("Services");
        ads = salon::AdsManager::Instance();
        ads->EnsureRequests();
    }
    void TearDown() override
    {
        // The callback is static, so one left set by a test would still be there in the next.
        salon::AdsManager::successCallback = nullptr;
        ResetKits();
        engine::Application::isHeadless = wasHeadless;
        GameTest::TearDown();
    }
    static void ResetKits()
    {
        engine::kits::LocalAdvertisingKit::Get().Reset();
        engine::kits::LocalSocialKit::Get().Reset();
        engine::kits::LocalGeneralAnalyticsKit::Get().Reset();
        engine::kits::AnalyticsLog::Clear();
    }
    // Turns seconds into whole frames at 60 a second, rounded to the nearest: 1.2 s gives 72.
    static void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    static bool LogHas(const std::string& fragment) { return engine::Log::Contains(fragment); }

    salon::AdsManager* ads = nullptr;
    bool wasHeadless = false;
};
