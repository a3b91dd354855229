#pragma once

#include "../unit/game/GameFixture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Transform.h"
#include "engine/kits/AnalyticsLog.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "game/ads/AdsManager.h"
#include "game/flow/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/scenes/Scenes.h"
#include "game/unlock/UnlockManager.h"

#include <string>

// "PlayScene" built headless on a fresh store: set keys, then LoadPlay().
class FlowSceneTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        engine::Input::Install();
        engine::Input::Reset();
        salon::scenes::RegisterScenes();
    }
    void TearDown() override
    {
        engine::Input::Reset();
        GameTest::TearDown();
    }
    // Loads the play scene and runs its first frame (Awake, Start and one Update).
    static salon::GameManager* LoadPlay()
    {
        engine::SceneManager::LoadSceneNow(salon::G::Scenes::PLAY_SCENE);
        Step();
        return salon::GameManager::Instance();
    }
    static engine::Transform* CameraRoot()
    {
        salon::CameraManager* camera = salon::CameraManager::Instance();
        return camera ? camera->cameraRoot.Get() : nullptr;
    }
    static void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

// The play scene with the advertising kit, the analytics log and the unlock progress fresh for each test.
class ServicesFlowTest : public FlowSceneTest
{
protected:
    void SetUp() override
    {
        FlowSceneTest::SetUp();
        engine::kits::LocalAdvertisingKit::Get().Reset();
        engine::kits::AnalyticsLog::Clear();
        salon::UnlockManager::Reset();
    }
    void TearDown() override
    {
        salon::AdsManager::successCallback = nullptr;
        engine::kits::LocalAdvertisingKit::Get().Reset();
        salon::UnlockManager::Reset();
        FlowSceneTest::TearDown();
    }
};
