/*
 * Checks the transform hierarchy: Euler conversion, local to world mapping through parents,
 * reparenting and sibling order. Tests write local values on a parent or child, then read world
 * values back, so a failure points at how the chain is combined. World reads must follow writes
 * made straight to public fields, with no refresh call in between.
 */
#include "EngineFixture.h"

using namespace engine;

using TransformTest = EngineTest;

TEST_F(TransformTest, EulerComposesYThenXThenZ)
{
    // A positive x angle tips forward downwards: the result is (0, -sin 80, cos 80), or (0,
    // -0.985, 0.174).
    Vector3 f = Euler(80, 0, 0) * Vec3::forward;
    EXPECT_NEAR(f.x, 0.0f, 1e-4f);
    EXPECT_NEAR(f.y, -0.985f, 1e-3f);
    EXPECT_NEAR(f.z, 0.174f, 1e-3f);
    Vector3 e = ToEuler(Euler(30, 200, 10));
    EXPECT_NEAR(e.x, 30, 1e-3f);
    EXPECT_NEAR(e.y, 200, 1e-3f);
    EXPECT_NEAR(e.z, 10, 1e-3f);
    EXPECT_EQ(ToEuler(Euler(0, -0.00001f, 0)).y, 0.0f) << "a hair below 360 reads as 0";
}

TEST_F(TransformTest, WorldAndLocalSpaceThroughAParent)
{
    GameObject* parent = GameObject::Create("p");
    parent->transform->localPosition = {1, 0, 0};
    parent->transform->SetLocalEulerAngles({0, 90, 0});
    parent->transform->localScale = {2, 2, 2};
    GameObject* child = GameObject::Create("c", parent->transform);
    // Scale applies first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the 90
    // degree yaw turns it to (2, 0, 0), and the parent's position makes it (3, 0, 0).
    // InverseTransformPoint undoes these in reverse and gets z = 1 back.
    child->transform->localPosition = {0, 0, 1};
    Vector3 p = child->transform->position();
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    EXPECT_NEAR(child->transform->lossyScale().x, 2.0f, 1e-6f);
    Vector3 back = parent->transform->InverseTransformPoint(p);
    EXPECT_NEAR(back.z, 1.0f, 1e-5f);
    EXPECT_NEAR(child->transform->forward().x, 1.0f, 1e-5f);

    // Without a second argument SetParent rewrites the local values to hold the world pose; the
    // next test passes false to keep the local ones.
    child->transform->SetParent(nullptr);
    EXPECT_NEAR(child->transform->position().x, 3.0f, 1e-5f) << "world position stays";
}

// World values are read again and again between changes (the HUD's hit tests, the driver's state): each change
// below comes after a read, and the next read must see it.
TEST_F(TransformTest, AWorldReadAfterAnyChangeUpTheChainSeesIt)
{
    GameObject* root = GameObject::Create("root");
    GameObject* middle = GameObject::Create("middle", root->transform);
    GameObject* leaf = GameObject::Create("leaf", middle->transform);
    GameObject* other = GameObject::Create("other");
    other->transform->localPosition = {0, 100, 0};
    leaf->transform->localPosition = {1, 0, 0};
    auto x = [leaf] { return leaf->transform->position(); };
    EXPECT_NEAR(x().x, 1.0f, 1e-6f);

    root->transform->localPosition = {10, 0, 0}; // two levels up, a field written directly
    EXPECT_NEAR(x().x, 11.0f, 1e-6f);
    // The leaf's offset of 1 is now scaled to 3, so x is 10 + 3.
    middle->transform->localScale = {3, 3, 3};
    EXPECT_NEAR(x().x, 13.0f, 1e-6f);
    // The quarter turn about z moves that offset of 3 from x to y, leaving just the root's 10 in
    // x.
    middle->transform->SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(x().x, 10.0f, 1e-5f);
    EXPECT_NEAR(x().y, 3.0f, 1e-5f);
    leaf->transform->localPosition = {0, 0, 0};
    EXPECT_NEAR(x().y, 0.0f, 1e-5f);

    leaf->transform->localPosition = {1, 0, 0};
    // The leaf's offset of 3 in y now adds to the new parent's 100, and the old root's 10 no
    // longer counts.
    middle->transform->SetParent(other->transform, false); // a new parent, local values kept
    EXPECT_NEAR(x().y, 103.0f, 1e-5f);
    // The matrix is indexed column first, so [3][1] is the y of the translation.
    EXPECT_NEAR(leaf->transform->localToWorldMatrix()[3][1], 103.0f, 1e-5f);
    middle->transform->SetParent(nullptr, false);
    EXPECT_NEAR(x().y, 3.0f, 1e-5f);
}

TEST_F(TransformTest, SiblingOrder)
{
    GameObject* p = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", p->transform);
    GameObject* b = GameObject::Create("b", p->transform);
    GameObject* c = GameObject::Create("c", p->transform);
    // The order goes from a, b, c to c, a, b. Index 99 is then clamped to the last place, giving
    // c, b, a.
    c->transform->SetAsFirstSibling();
    EXPECT_EQ(p->transform->GetChild(0), c->transform);
    a->transform->SetSiblingIndex(99);
    EXPECT_EQ(a->transform->GetSiblingIndex(), 2);
    EXPECT_EQ(b->transform->GetSiblingIndex(), 1);
    EXPECT_EQ(p->transform->Find("b"), b->transform);
    EXPECT_EQ(p->transform->GetChild(7), nullptr);
}
