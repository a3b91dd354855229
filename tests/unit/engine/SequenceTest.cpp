/*
 * Checks when coroutines started on a component run, wait, nest and end. The Runner component
 * leaves its trace in fields, which the tests read after stepping the engine frame by frame. A
 * step advances 1/60 s, so waits can be counted in frames.
 */
#include "EngineFixture.h"

#include "engine/Sequence.h"
#include "engine/Time.h"

using namespace engine;

namespace
{
class Runner : public Component
{
public:
    // -1 means that the wait has not ended yet, as no frame has that number.
    int resumedFrame = -1;
    int steps = 0;
    std::vector<int> frames;

    Sequence WaitThenMark(float seconds)
    {
        co_await Wait(seconds);
        resumedFrame = Time::frameCount;
    }
    Sequence Inner()
    {
        frames.push_back(Time::frameCount);
        co_await NextFrame();
        frames.push_back(Time::frameCount);
    }
    Sequence Outer()
    {
        co_await Inner();
        // The minus sign tells Outer's entry from those of Inner in the same list.
        frames.push_back(-Time::frameCount);
    }
    Sequence Forever()
    {
        for (;;)
        {
            steps++;
            co_await NextFrame();
        }
    }
    Sequence Immediate()
    {
        steps++;
        co_return;
    }
};

Runner* MakeRunner()
{
    return GameObject::Create("runner")->AddComponent<Runner>();
}
} // namespace

using SequenceTest = EngineTest;

TEST_F(SequenceTest, WaitResumesInFirstFrameWhoseTimeHasPassed)
{
    Runner* r = MakeRunner();
    Step();   // frame 1, time 1/60
    r->StartCoroutine(r->WaitThenMark(0.5f));
    Step(29);
    EXPECT_EQ(r->resumedFrame, -1);
    Step();   // frame 31: 0.5 s after frame 1
    EXPECT_EQ(r->resumedFrame, 31);
}

TEST_F(SequenceTest, StartedSequenceRunsAtOnceAndNestedSequenceIsAwaited)
{
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Immediate());
    EXPECT_EQ(r->steps, 1) << "runs up to its first wait at once";
    Step();
    r->StartCoroutine(r->Outer());
    Step();
    // Inner runs at once in frame 1, resumes in frame 2, and Outer goes on within that same frame,
    // giving 1, 2, -2.
    std::vector<int> expected{1, 2, -2};
    EXPECT_EQ(r->frames, expected);
}

TEST_F(SequenceTest, DeactivationAndDestructionStopSequences)
{
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Forever());
    Step(3);
    int before = r->steps;
    r->gameObject->SetActive(false);
    Step(3);
    EXPECT_EQ(r->steps, before);
    r->gameObject->SetActive(true);
    Step(2);
    EXPECT_EQ(r->steps, before) << "a stopped sequence does not come back";

    r->StartCoroutine(r->Forever());
    // Destroyed in the frame the sequence was started; none may remain registered after that.
    GameObject::Destroy(r->gameObject);
    Step(2);
    EXPECT_EQ(Sequences::Count(), 0u);
}

TEST_F(SequenceTest, StopCoroutineAndInvoke)
{
    Runner* r = MakeRunner();
    SequenceId id = r->StartCoroutine(r->Forever());
    Step();
    r->StopCoroutine(id);
    int before = r->steps;
    Step(2);
    EXPECT_EQ(r->steps, before);

    int called = 0;
    // 0.1 s is 6 frames. The checks after 5 and 7 keep clear of rounding at the exact moment.
    r->Invoke([&] { called++; }, 0.1f);
    Step(5);
    EXPECT_EQ(called, 0);
    Step(2);
    EXPECT_EQ(called, 1);
}
