// Meshes wholly outside a camera's view are left out of its draws; one that reaches from behind the eye into
// the view is drawn and shows.
#include "../unit/engine/EngineFixture.h"
#include "app/SceneParts.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "platform/DesktopPlatform.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace
{

using salon::scene_parts::CreateMainCamera;
using salon::scene_parts::MeshObject;

constexpr int WIDTH = 270, HEIGHT = 480;

class CullingTest : public EngineTest
{
};

TEST_F(CullingTest, OnlyMeshesReachingIntoTheViewAreDrawn)
{
    platform::PlatformOptions options;
    options.offscreen = true;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.sound = false;
    options.renderEachFrame = false;
    std::unique_ptr<platform::DesktopPlatform> view = platform::DesktopPlatform::Create(options);
    if (!view) GTEST_SKIP() << "no offscreen OpenGL context";

    // The camera stands at z = -6 looking along +z, its near plane 0.3 in front of it.
    engine::SceneManager::Register(
        "CullingScene",
        [](engine::Scene&)
        {
            CreateMainCamera({0, 0, 0, 1});
            auto red = engine::Material::Create(engine::ShaderKind::Unlit, "red");
            red->SetColor({1, 0, 0, 1});
            auto sphere = engine::MeshBuilder::Sphere(1.0f);
            MeshObject("inView", sphere, red, {0, 0, 0});
            MeshObject("behindTheEye", sphere, red, {0, 0, -12});
            MeshObject("pastTheRightEdge", sphere, red, {40, 0, 0});
            MeshObject("pastTheFarPlane", sphere, red, {0, 0, 2000});
            // Low in the view, from 4 behind the eye to 6 in front of it.
            MeshObject("throughTheEye", engine::MeshBuilder::Box({1, 0.2f, 10}), red, {0, -1.5f, -5});
        });
    engine::SceneManager::LoadSceneNow("CullingScene");
    engine::Engine::Frame(1.0 / 60.0);
    view->RenderNow();
    EXPECT_EQ(view->drawCalls(), 2); // the sphere in view and the box through the eye

    // The box runs from the bottom edge up towards the centre; the sphere sits on the centre.
    const std::vector<uint8_t> pixels = view->ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(WIDTH * HEIGHT * 4));
    const auto red = [&](int x, int y)
    {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4];
        return p[0] > 200 && p[1] < 50 && p[2] < 50;
    };
    EXPECT_TRUE(red(WIDTH / 2, HEIGHT / 2));
    EXPECT_TRUE(red(WIDTH / 2, HEIGHT - 2));
    EXPECT_FALSE(red(2, 2));
}

} // namespace
