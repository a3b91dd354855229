/*
 * Checks how a director on a nested camera finds the top of its rig and flies that root to an end
 * point after a delay. The fixture loads a rig of three levels and steps one frame before it looks
 * up the director and the root. One call starts a flight, which then advances as frames of 1/60 s
 * are stepped; without duration or delay it is finished inside the call.
 */
#include "game/flow/CameraManager.h"

#include "../engine/EngineFixture.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/core/Lin.h"

using namespace engine;
using salon::CameraManager;

namespace
{
// A rig root with the director on its camera, two levels down as in the play scene.
class CameraManagerTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        SceneManager::Register("Rig",
                               [](Scene&)
                               {
                                   GameObject* root = GameObject::Create("CameraRoot");
                                   GameObject* arm = GameObject::Create("Arm", root->transform);
                                   GameObject::Create("Main Camera", arm->transform)->AddComponent<CameraManager>();
                               });
        SceneManager::LoadSceneNow("Rig");
        Step();
        director = GameObject::FindObjectOfType<CameraManager>();
        root = GameObject::Find("CameraRoot")->transform;
    }
    CameraManager* director = nullptr;
    Transform* root = nullptr;

    const Vector3 start{0, 7.3f, -7.3f};
    const Vector3 end{0, 1.22f, -0.2f};
};
} // namespace

TEST_F(CameraManagerTest, TakesTheTopmostAncestorAsTheRoot)
{
    EXPECT_EQ(director->cameraRoot.Get(), root);
    EXPECT_EQ(director->cameraParent->gameObject->name, "Arm");
    EXPECT_EQ(director->self.Get(), director->transform);
}

TEST_F(CameraManagerTest, EntryFlightWaitsThenLandsExactlyOnItsEnd)
{
    // The root is put at the start first, so that the loop below can tell waiting from moving.
    root->SetPosition(start);
    director->StartCamera(start, (start + end) * 0.5f, end, 1.2f, 0.3f);
    const float called = Time::time;
    for (int frame = 1; frame < 18; frame++) // 0.3 s is reached in frame 18
    {
        Step();
        ASSERT_EQ(root->position(), start) << "moved during the delay, at " << Time::time - called << " s";
    }
    // The limit of 3 s ends the loop if the flight never lands exactly on its end.
    while (root->position() != end && Time::time - called < 3.0f)
        Step();
    EXPECT_EQ(root->position(), end); // exactly, not nearly
    // Delay and flight add up to 0.3 + 1.2 = 1.5 s. Landing happens on a frame, so one frame of
    // error is allowed, plus a little for float rounding.
    EXPECT_NEAR(Time::time - called, 1.5f, 1.5f / 60.0f + 1e-4f);
    Step(10);
    EXPECT_EQ(root->position(), end);
}

TEST_F(CameraManagerTest, EntryFlightWithTheMiddleHalfwayRunsStraightAtEvenSpeed)
{
    root->SetPosition(start);
    director->StartCamera(start, (start + end) * 0.5f, end, 1.2f, 0.3f);
    // The delay takes 0.3 * 60 = 18 frames and the flight 1.2 * 60 = 72, so 36 more frames reach
    // its middle. One frame covers about 1.4 % of the way, and the 3 % allowed is roughly two
    // frames.
    Step(18 + 36); // the delay, then half the flight
    Vector3 halfway = (start + end) * 0.5f;
    EXPECT_LT(Distance(root->position(), halfway), Distance(start, end) * 0.03f);
}

TEST_F(CameraManagerTest, FlightWithoutDurationPlacesTheRootAtOnce)
{
    // Zero and negative durations are treated alike, and the position is checked without a Step.
    for (float time : {0.0f, -1.0f})
    {
        root->SetPosition(start);
        director->StartCamera(start, start, end, time, 0.0f);
        EXPECT_EQ(root->position(), end) << "time " << time;
    }
    // After a delay, still in one step and never NaN.
    root->SetPosition(start);
    director->StartCamera(start, start, end, 0.0f, 0.2f);
    // The delay of 0.2 s is 12 frames; the thirteenth leaves room for rounding in the summed time.
    Step(13);
    EXPECT_EQ(root->position(), end);
}
