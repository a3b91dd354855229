#include "game/effects/ContactShadow.h"

#include "../engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace
{
using engine::GameObject;
using engine::Vector3;
} // namespace

// A cup's shadow lies on the shelf under it, stays flat there while the cup is rolled and carried, and is
// gone once the cup is raised past the fade height; back on the shelf it returns to its size.
TEST_F(EngineTest, AContactShadowStaysOnItsSurfaceAndShrinksAwayAsItsObjectRises)
{
    GameObject* cup = GameObject::Create("cup");
    cup->transform->SetPosition({1, 0.26f, 2});
    GameObject* shade = GameObject::Create("shadow", cup->transform);
    shade->transform->localPosition = {0, -0.01f, 0};
    shade->transform->localScale = {0.08f, 1, 0.08f};
    auto* shadow = shade->AddComponent<salon::ContactShadow>();
    shadow->surfaceY = 0.25f;
    shadow->fadeHeight = 0.1f;
    Step();
    EXPECT_NEAR(shade->transform->position().y, 0.25f, 1e-5f);
    EXPECT_NEAR(shade->transform->localScale.x, 0.08f, 1e-6f);

    struct Case
    {
        Vector3 cup; // world position
        float roll;  // degrees about z
        float scale; // share of the resting size
    };
    const Case cases[] = {{{1.2f, 0.31f, 1.9f}, 65, 0.5f}, {{1.3f, 0.5f, 1.9f}, 70, 0}, {{1, 0.26f, 2}, 0, 1}};
    for (const Case& c : cases)
    {
        cup->transform->SetPosition(c.cup);
        cup->transform->SetEulerAngles({0, 0, c.roll});
        Step();
        const Vector3 at = shade->transform->position();
        EXPECT_NEAR(at.x, c.cup.x, 1e-5f) << "roll " << c.roll;
        EXPECT_NEAR(at.z, c.cup.z, 1e-5f);
        EXPECT_NEAR(at.y, 0.25f, 1e-5f);
        EXPECT_NEAR(glm::dot(shade->transform->up(), Vector3(0, 1, 0)), 1.0f, 1e-5f) << "the shadow lies flat";
        EXPECT_NEAR(shade->transform->localScale.x, 0.08f * c.scale, 1e-5f) << "roll " << c.roll;
    }
}
