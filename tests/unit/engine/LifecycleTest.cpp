/*
 * Pins down when component hooks run and what survives destruction, copying and scene loads.
 * Recorder components append their label and the hook's name to one shared list, the tests drive
 * frames with Step, and the list is then compared as a whole, so both the order and the absence of
 * extra calls are checked. The rest covers references that turn null, Instantiate, deferred scene
 * loads, and lookups by name, tag and type, which must stay right after each change to the
 * hierarchy.
 */
#include "EngineFixture.h"

#include "engine/Sequence.h"
#include "engine/Tween.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace
{
// Shared by the tests and components of this file. The fixture empties it before each test; within
// a test it only grows.
std::vector<std::string> calls;

class Recorder : public Component
{
public:
    std::string label;
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// Creates an object with a Recorder on it. The label is set after AddComponent, so outside a scene
// builder Awake and OnEnable have already run and are recorded as ".Awake" and ".OnEnable". Inside
// a builder they're held back and carry the label.
Recorder* Make(const std::string& label, Transform* parent = nullptr)
{
    GameObject* go = GameObject::Create(label, parent);
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
}

class LifecycleTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, so entries left by an earlier test or made during that
        // set-up are dropped.
        EngineTest::SetUp();
        calls.clear();
    }
};
} // namespace

TEST_F(LifecycleTest, AwakeAndEnableAtAddStartBeforeFirstUpdateThenFrameOrder)
{
    // Labels are set after AddComponent, so Awake sees the default; the order is what matters here.
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>()->label = "a";
    // The first frame brings Start, Update and LateUpdate, the second only the last two: Start
    // runs once.
    Step();
    Step();
    std::vector<std::string> expected{".Awake", ".OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                      "a.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, SceneBuilderDefersAwakeUntilFieldsAreSetAndKeepsCreationOrder)
{
    // Labels in the Awake entries prove that Awake waited for the builder to return. Awake and
    // OnEnable then go in pairs, object by object, while Start, Update and LateUpdate each pass
    // over all objects before the next phase begins.
    SceneManager::Register("S", [](Scene&) {
        Make("first");
        Make("second");
    });
    SceneManager::LoadSceneNow("S");
    Step();
    std::vector<std::string> expected{"first.Awake",  "first.OnEnable",  "second.Awake", "second.OnEnable",
                                      "first.Start",  "second.Start",    "first.Update", "second.Update",
                                      "first.LateUpdate", "second.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationAndDeactivationDisables)
{
    SceneManager::Register("S", [](Scene&) {
        Recorder* r = Make("r");
        // Switched off while Awake is still held back, so the object leaves the builder without a
        // single hook having run.
        r->gameObject->SetActive(false);
    });
    SceneManager::LoadSceneNow("S");
    Step();
    EXPECT_TRUE(calls.empty());
    // The argument true includes inactive objects. Without it the lookup would find nothing and
    // the member access would go through a null pointer.
    GameObject* go = GameObject::FindObjectOfType<Recorder>(true)->gameObject;
    // Activation runs the held-back Awake and then OnEnable within the call itself; no frame
    // passes before the list is compared.
    go->SetActive(true);
    go->SetActive(false);
    std::vector<std::string> expected{"r.Awake", "r.OnEnable", "r.OnDisable"};
    EXPECT_EQ(calls, expected);
    Step();
    EXPECT_EQ(calls.size(), 3u) << "an inactive object gets no Start or Update";
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndActiveInHierarchy)
{
    Recorder* parent = Make("p");
    Recorder* child = Make("c", parent->transform);
    parent->gameObject->SetActive(false);
    // The child's own flag is untouched; only the state it gets through its parent changes. So the
    // child comes back when the parent does, unless it was switched off itself.
    EXPECT_TRUE(child->gameObject->activeSelf());
    EXPECT_FALSE(child->gameObject->activeInHierarchy());
    EXPECT_EQ(calls.back(), "c.OnDisable");
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefsReadNull)
{
    Recorder* r = Make("r");
    // These references notice when their target is gone. After the frame that destroys the object
    // only they are asked, not the raw pointer r.
    Ref<Recorder> ref = r;
    Ref<GameObject> goRef = r->gameObject;
    Step();
    GameObject::Destroy(r->gameObject);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    // OnDestroy comes last of the hooks, at the end of the frame and not in the call to Destroy.
    EXPECT_EQ(calls.back(), "r.OnDestroy");
    EXPECT_EQ(GameObject::Find("r"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject)
{
    Recorder* r = Make("r");
    Ref<Recorder> ref = r;
    // Fetched now, because the component can't be asked for its object once the frame has ended.
    GameObject* go = r->gameObject;
    GameObject::Destroy(r);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("r"), go);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

namespace
{
class Holder : public Component
{
public:
    Ref<Transform> child;     // inside the hierarchy: remapped
    Ref<GameObject> outside;  // outside it: kept
    // Holds one reference of each kind in the test, so remapping has to decide element by element
    // and not for the vector as a whole.
    std::vector<Ref<GameObject>> list;
    int value = 0;
};
} // namespace

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsReferencesIntoTheCopy)
{
    GameObject* outside = GameObject::Create("outside");
    GameObject* original = GameObject::Create("template");
    GameObject* child = GameObject::Create("child", original->transform);
    child->transform->localPosition = {1, 2, 3};
    auto* h = original->AddComponent<Holder>();
    h->child = child->transform;
    h->outside = outside;
    h->list = {child, outside};
    h->value = 42;

    // Given a component, Instantiate copies the whole object with its children and returns the
    // matching component on the copy.
    Holder* copy = GameObject::Instantiate(h);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject->name, "template(Clone)");
    EXPECT_EQ(copy->value, 42);
    ASSERT_TRUE(copy->child);
    // A remapped reference must differ from the original child, yet hang under the copy and keep
    // the child's position. One check alone could pass with a wrong target.
    EXPECT_NE(copy->child.Get(), child->transform);
    EXPECT_EQ(copy->child->parent(), copy->transform);
    EXPECT_EQ(copy->child->localPosition, glm::vec3(1, 2, 3));
    EXPECT_EQ(copy->outside.Get(), outside);
    EXPECT_EQ(copy->list[0].Get(), copy->child->gameObject);
    EXPECT_EQ(copy->list[1].Get(), outside);
    EXPECT_EQ(h->child.Get(), child->transform) << "the original keeps its references";
}

TEST_F(LifecycleTest, SceneLoadIsDeferredCoalescedAndUnknownNamesKeepTheScene)
{
    // Counts builder runs over both scenes: one for A and one for B make 2, although B is asked
    // for twice.
    int builds = 0;
    SceneManager::Register("A", [&](Scene&) { builds++; GameObject::Create("inA"); });
    SceneManager::Register("B", [&](Scene&) { builds++; GameObject::Create("inB"); });
    SceneManager::LoadSceneNow("A");
    GameObject* survivor = GameObject::Create("survivor");
    // Created while A is active, it would go down with A if it weren't marked to outlive the load.
    GameObject::DontDestroyOnLoad(survivor);
    Ref<GameObject> inA = GameObject::Find("inA");

    SceneManager::LoadScene("B");
    SceneManager::LoadScene("B");
    // The unknown name is logged at once and doesn't cancel the pending load of B.
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(Log::Contains("no scene named \"Nowhere\""));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    Step();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    // This object belonged to A and wasn't marked to stay, so its reference reads null after the
    // switch.
    EXPECT_FALSE(inA);
    EXPECT_NE(GameObject::Find("survivor"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
}

TEST_F(LifecycleTest, FindByNameTagAndType)
{
    GameObject* a = GameObject::Create("a");
    a->tag = "paper";
    Make("b");
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("a"), a);
    // Lookup by name passes over inactive objects.
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("paper"), a);
    EXPECT_NE(GameObject::FindObjectOfType<Recorder>(), nullptr);
}

namespace
{
// Only a Start of its own: the scene learns that the type has no Update or LateUpdate, and still starts its
// components that become active later.
class StartOnly : public Component
{
public:
    std::string label;
    void Start() override { calls.push_back(label + ".Start"); }
};

// Makes a recorder on its first Update: a component added during Update waits for the next frame.
class Spawner : public Component
{
public:
    void Update() override
    {
        // Without this guard each frame would add another recorder and the expected list would
        // never settle.
        if (spawned) return;
        spawned = true;
        calls.push_back("spawn");
        Make("spawned");
    }
    bool spawned = false;
};

// An interface that has nothing to do with Component, to check that components can be found by it.
class Tapped
{
public:
    virtual ~Tapped() = default;
    virtual void Tap() = 0;
};

// Tapped is the second base, so its part of the object normally lies at another address than the
// Component part. A lookup that reused the component's address would hand out a wrong pointer.
class TapTarget : public Component, public Tapped
{
public:
    void Tap() override { calls.push_back("tap"); }
};
} // namespace

TEST_F(LifecycleTest, TypesWithoutOwnHooksAreSkippedWithoutChangingWhoIsCalledWhen)
{
    // Frame 1 starts early and spawns the recorder, frame 2 gives that recorder Start, Update and
    // LateUpdate, and frame 3 only the last two. Activating late before frame 4 puts its Start
    // ahead of the recorder's Update.
    GameObject::Create("early")->AddComponent<StartOnly>()->label = "early";
    GameObject* late = GameObject::Create("late");
    late->SetActive(false);
    late->AddComponent<StartOnly>()->label = "late";
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Step(3); // the base Update and LateUpdate of StartOnly have run by now
    late->SetActive(true);
    Step();
    // The recorder made in the spawner's Update (labelled after its Awake) starts at the next frame; the
    // object activated after its type was found to have no Update still gets its Start.
    std::vector<std::string> expected{"early.Start",        "spawn",          ".Awake",
                                      ".OnEnable",          "spawned.Start",  "spawned.Update",
                                      "spawned.LateUpdate", "spawned.Update", "spawned.LateUpdate",
                                      "late.Start",         "spawned.Update", "spawned.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, LookupsFollowEveryChangeOfTheHierarchy)
{
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    GameObject* shelf = GameObject::Create("shelf");
    // Joins the names in the order the lookup returns them, each followed by a space, so a wrong
    // order fails as well as a wrong set.
    auto names = [](bool includeInactive)
    {
        std::string out;
        for (Recorder* r : GameObject::FindObjectsOfType<Recorder>(includeInactive))
            out += r->gameObject->name + " ";
        return out;
    };
    // Each step changes the hierarchy after a lookup has been answered, then looks again.
    struct Case
    {
        // active is the expected answer for active objects only, all the one that includes
        // inactive objects.
        const char* what;
        std::function<void()> change;
        const char* active;
        const char* all;
    };
    // Filled in by the case that adds a component and used by the last one. The cases build on
    // each other and can't be reordered; the lambdas capture by reference and so see the new
    // value.
    Recorder* c = nullptr;
    // A destroyed component leaves the lookups at once, though its removal waits for the end of
    // the frame: "b c " is expected both before and after the Step.
    const Case cases[] = {
        {"at first", [] {}, "a b ", "a b "},
        {"an object deactivated", [&] { a->gameObject->SetActive(false); }, "b ", "a b "},
        {"reactivated", [&] { a->gameObject->SetActive(true); }, "a b ", "a b "},
        {"parented under an inactive object",
         [&]
         {
             // Here b becomes inactive only through its new parent; its own flag stays set, which
             // is why activating the shelf is enough to bring it back.
             shelf->SetActive(false);
             b->transform->SetParent(shelf->transform);
         },
         "a ", "a b "},
        {"the parent activated", [&] { shelf->SetActive(true); }, "a b ", "a b "},
        {"a component added", [&] { c = Make("c"); }, "a b c ", "a b c "},
        {"a component destroyed", [&] { GameObject::Destroy(a); }, "b c ", "b c "},
        {"the frame ends", [] { Step(); }, "b c ", "b c "},
        {"an object destroyed and the frame ended",
         [&]
         {
             GameObject::Destroy(c->gameObject);
             Step();
         },
         "b ", "b "},
    };
    for (const Case& k : cases)
    {
        k.change();
        EXPECT_EQ(names(false), k.active) << k.what;
        EXPECT_EQ(names(true), k.all) << k.what;
        Recorder* first = GameObject::FindObjectOfType<Recorder>();
        // Names are one letter long, so the first two characters of the list, such as "a " out of
        // "a b ", are the first entry. The single lookup must agree with the head of the list.
        EXPECT_EQ(first ? first->gameObject->name + " " : "", std::string(k.active).substr(0, 2)) << k.what;
    }
    EXPECT_EQ(GameObject::Find("b"), b->gameObject);
    SceneManager::Register("Empty", [](Scene&) {});
    // The load takes away what is left, and the answer given just before must not be repeated.
    SceneManager::LoadSceneNow("Empty");
    EXPECT_EQ(names(true), "") << "a scene load";
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST_F(LifecycleTest, ComponentCastsAgreeWithDynamicCastOnEveryAsk)
{
    GameObject* go = GameObject::Create("target");
    auto* target = go->AddComponent<TapTarget>();
    // The counter-example: a component that isn't a Tapped and must be refused on each ask.
    Recorder* other = Make("other");
    for (int ask = 0; ask < 3; ask++) // the first ask learns, the later ones answer from what was learnt
    {
        // The static_cast gives the adjusted address of the Tapped part, the one the lookup has to
        // return.
        EXPECT_EQ(go->GetComponent<Tapped>(), static_cast<Tapped*>(target));
        EXPECT_EQ(go->GetComponent<TapTarget>(), target);
        EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
        EXPECT_EQ(other->gameObject->GetComponent<Tapped>(), nullptr);
        EXPECT_EQ(other->gameObject->GetComponent<Recorder>(), other);
        EXPECT_EQ(GameObject::FindObjectsOfType<Tapped>().size(), 1u);
    }
    go->GetComponent<Tapped>()->Tap();
    EXPECT_EQ(calls.back(), "tap");
}
