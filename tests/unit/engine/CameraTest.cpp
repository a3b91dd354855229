/*
 * Checks the camera's mappings between world, viewport, screen and ray, and how the main camera is
 * chosen. Most tests place a point whose position in the view is known from trigonometry, project
 * it, and compare; others go there and back again. The screen size is shared state that sets the
 * aspect, so the fixture fixes it at 1080 x 1920 after the engine reset. Results are compared with
 * small tolerances, as the sums are done in floats.
 */
#include "engine/render/Camera.h"

#include "EngineFixture.h"
#include "engine/Screen.h"

using namespace engine;

namespace
{

class CameraTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Screen::SetSize(1080, 1920);
    }

    // The play view: above the table, looking down 80 degrees.
    Camera* PlayCamera()
    {
        // Each call makes another object with the MainCamera tag, which is what Camera::main looks
        // for. The steep tilt keeps the camera's up and forward axes off the world's, so mixing
        // them up would show.
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform->SetPosition({0, 1.22f, -0.2f});
        go->transform->SetEulerAngles({80, 0, 0});
        return go->AddComponent<Camera>();
    }
};

// Takes away the part of the offset that runs along the ray and measures what is left. The
// direction must have length 1. With origin 0, direction (0, 0, 1) and point (3, 4, 10), the part
// along is 10 and the rest (3, 4, 0) gives 5. A point behind the origin can also give 0, so the
// side needs a check of its own.
float DistanceToRay(const Ray& ray, Vector3 point)
{
    Vector3 d = point - ray.origin;
    return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

} // namespace

TEST_F(CameraTest, ScreenAxesFollowTheCameraAndZIsTheViewDistance)
{
    Camera* camera = PlayCamera();
    Transform* t = camera->transform;
    Vector3 ahead = t->position() + t->forward() * 2.0f;
    // A point straight ahead lands in the middle, 1080 / 2 and 1920 / 2, and z is its distance of
    // 2.
    Vector3 centre = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 540.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 960.0f, 1e-2f);
    EXPECT_NEAR(centre.z, 2.0f, 1e-5f);

    Vector3 right = camera->WorldToScreenPoint(ahead + t->right() * 0.1f);
    Vector3 up = camera->WorldToScreenPoint(ahead + t->up() * 0.1f);
    EXPECT_GT(right.x, 540.0f) << "+X of the camera is right on screen";
    EXPECT_NEAR(right.y, 960.0f, 1e-2f);
    EXPECT_GT(up.y, 960.0f) << "+Y of the camera is up on screen (origin bottom left)";

    // The vertical field of view spans the screen's height.
    float halfHeight = 2.0f * std::tan(30.0f * Mathf::Deg2Rad);
    // With a 60 degree view, half the height at distance 2 is 2 * tan(30) = 1.155, so this point
    // sits exactly on the top edge.
    Vector3 top = camera->WorldToViewportPoint(ahead + t->up() * halfHeight);
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);
    // Half the width is half the height times the aspect: 1.155 * 0.5625 = 0.65.
    Vector3 side = camera->WorldToViewportPoint(ahead + t->right() * halfHeight * camera->aspect());
    EXPECT_NEAR(side.x, 1.0f, 1e-4f);

    Vector3 behind = camera->WorldToViewportPoint(t->position() - t->forward());
    EXPECT_LT(behind.z, 0.0f) << "points behind the camera have negative z";
}

TEST_F(CameraTest, WorldToScreenPointAndScreenPointToRayRoundTrip)
{
    Camera* camera = PlayCamera();
    Vector3 points[] = {{0, 0, 0}, {0.3f, 0.05f, 0.1f}, {-0.2f, 0, -0.15f}, {0.05f, 0.4f, 0.6f}};
    for (Vector3 p : points)
    {
        Vector3 screen = camera->WorldToScreenPoint(p);
        Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_NEAR(DistanceToRay(ray, p), 0.0f, 1e-4f) << p.x << "," << p.y << "," << p.z;
        // DistanceToRay accepts points on either side of the origin; this makes sure the ray runs
        // towards the point and not away from it.
        EXPECT_GT(glm::dot(p - ray.origin, ray.direction), 0.0f);
        // x and y pick the ray and z, the view distance kept from the projection, picks the place
        // along it.
        Vector3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(Distance(back, p), 0.0f, 1e-4f);
        Vector3 viewport = camera->ScreenToViewportPoint(screen);
        Vector3 direct = camera->WorldToViewportPoint(p);
        EXPECT_NEAR(viewport.x, direct.x, 1e-5f);
        EXPECT_NEAR(viewport.y, direct.y, 1e-5f);
    }
    Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    EXPECT_NEAR(glm::dot(centre.direction, camera->transform->forward()), 1.0f, 1e-5f);
    // Projecting the offset on the forward axis gives the depth at which the ray starts.
    EXPECT_NEAR(glm::dot(centre.origin - camera->transform->position(), camera->transform->forward()),
                camera->nearClipPlane, 1e-5f)
        << "rays start on the near plane";
}

TEST_F(CameraTest, OpenGLMatricesAgreeWithTheViewportMapping)
{
    Camera* camera = PlayCamera();
    // An angle other than the 60 degrees of the first test, so that a matrix built from a fixed
    // angle would disagree.
    camera->fieldOfView = 40;
    Vector3 p{0.1f, 0.02f, 0.2f};
    Vector4 eye = camera->viewMatrix() * Vector4(p, 1);
    EXPECT_LT(eye.z, 0.0f) << "OpenGL eye space looks down -Z";
    Vector4 clip = camera->projectionMatrix() * eye;
    Vector3 viewport = camera->WorldToViewportPoint(p);
    // Dividing by w gives -1 to 1 across the screen, and * 0.5 + 0.5 turns that into the
    // viewport's 0 to 1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-5f);
    float ndcZ = clip.z / clip.w;
    EXPECT_GT(ndcZ, -1.0f);
    EXPECT_LT(ndcZ, 1.0f);

    camera->orthographic = true;
    camera->orthographicSize = 1;
    // An orthographic size of 1 is half the view's height, so half its width equals the aspect.
    // The distance of 3 does not affect where the point lands.
    Vector3 right = camera->transform->position() + camera->transform->forward() * 3.0f +
                    camera->transform->right() * camera->aspect();
    EXPECT_NEAR(camera->WorldToViewportPoint(right).x, 1.0f, 1e-4f);
    Ray ray = camera->ViewportPointToRay({1, 0.5f, 0});
    EXPECT_NEAR(DistanceToRay(ray, right), 0.0f, 1e-4f);
}

TEST_F(CameraTest, AKeptHorizontalAngleSetsTheVerticalOneFromTheScreenShape)
{
    Camera* camera = PlayCamera();
    // Works back from a vertical 60 degrees: tan(30) * 9 / 16 = 0.325, whose arctangent doubled is
    // about 36 degrees across.
    camera->horizontalFieldOfView = 2.0f * std::atan(std::tan(30.0f * Mathf::Deg2Rad) * 9.0f / 16.0f) * Mathf::Rad2Deg;
    EXPECT_NEAR(camera->verticalFieldOfView(), 60.0f, 1e-3f) << "portrait 9:16";
    for (Vector2 size : {Vector2(1080, 1920), Vector2(1080, 2400), Vector2(1000, 1000), Vector2(1920, 1080)})
    {
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Transform* t = camera->transform;
        // Depends on the kept angle alone, about 0.65 at distance 2, so the same point must stay
        // on the right edge for tall, square and wide screens.
        float halfWidth = 2.0f * std::tan(camera->horizontalFieldOfView * 0.5f * Mathf::Deg2Rad);
        Vector3 edge = t->position() + t->forward() * 2.0f + t->right() * halfWidth;
        EXPECT_NEAR(camera->WorldToViewportPoint(edge).x, 1.0f, 1e-4f) << size.x << " x " << size.y;
        Ray ray = camera->ViewportPointToRay({1, 0.5f, 0});
        EXPECT_NEAR(DistanceToRay(ray, edge), 0.0f, 1e-4f);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject)
{
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* untagged = GameObject::Create("ui camera");
    untagged->AddComponent<Camera>()->depth = 5;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = PlayCamera();
    Camera* second = PlayCamera();
    // The lower depth must not make this camera the main one; it only decides the drawing order
    // checked at the end.
    second->depth = -1;
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    // The component is enabled again but its object is not active, which must rule it out just as
    // well.
    first->gameObject->SetActive(false);
    EXPECT_EQ(Camera::main(), second);

    std::vector<Camera*> all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u) << "the inactive camera is left out";
    EXPECT_EQ(all[0], second) << "by depth";
    EXPECT_EQ(all[1]->gameObject, untagged);
}

// A camera drawing into part of the screen takes that part's shape: a square window on a portrait screen
// has aspect 1, and a kept horizontal angle gives the same vertical one there.
TEST_F(CameraTest, AWindowCameraTakesTheAspectOfItsRect)
{
    Camera* camera = PlayCamera();
    EXPECT_NEAR(camera->aspect(), 1080.0f / 1920.0f, 1e-6f);
    camera->rect = Rect{0.1f, 0.6f, 0.5f, 0.28125f}; // 540 x 540 pixels
    EXPECT_NEAR(camera->aspect(), 1.0f, 1e-5f);
    camera->horizontalFieldOfView = 40;
    // At aspect 1 both half angles have the same tangent, so 40 degrees across is also 40 degrees
    // up.
    EXPECT_NEAR(camera->verticalFieldOfView(), 40.0f, 1e-3f);
    camera->rect = Rect{0, 0, 0, 0}; // nothing to draw into: the screen's shape
    EXPECT_NEAR(camera->aspect(), 1080.0f / 1920.0f, 1e-6f);
}
