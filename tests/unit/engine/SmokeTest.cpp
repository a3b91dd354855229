/*
 * Runs one frame of 1/60 second and passes if it returns.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

TEST(Smoke, FrameRuns) { engine::Engine::Frame(1.0 / 60.0); }
