#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

// A clean engine on the null platform at a fixed 1/60 s, seeded random.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Engine::Reset();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::Random::InitState(7);
    }
    void TearDown() override
    {
        engine::Engine::Reset();
        engine::Log::SetEcho(true);
    }
    static void Step(int frames = 1)
    {
        for (int i = 0; i < frames; i++)
            engine::Engine::Frame(1.0 / 60.0);
    }
};
