// The 3D renderer over an offscreen context: what it leaves out of a camera's draws, and meshes whose copies
// share one upload.
#include "../unit/engine/EngineFixture.h"
#include "app/SceneParts.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "platform/DesktopPlatform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace
{

using salon::scene_parts::CreateMainCamera;
using salon::scene_parts::MeshObject;

constexpr int WIDTH = 270, HEIGHT = 480;

class RendererTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        platform::PlatformOptions options;
        options.offscreen = true;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.sound = false;
        options.renderEachFrame = false;
        view = platform::DesktopPlatform::Create(options);
    }
    void TearDown() override
    {
        engine::SceneManager::Shutdown();
        view.reset();
        EngineTest::TearDown();
    }
    // Loads a scene of a black background and the camera at z = -6 looking along +z (its near plane 0.3 in
    // front of it), with what `build` adds, and draws it.
    void Draw(std::function<void()> build)
    {
        engine::SceneManager::Register("RendererScene",
                                       [build](engine::Scene&)
                                       {
                                           CreateMainCamera({0, 0, 0, 1});
                                           build();
                                       });
        engine::SceneManager::LoadSceneNow("RendererScene");
        Redraw();
    }
    void Redraw()
    {
        engine::Engine::Frame(1.0 / 60.0);
        view->RenderNow();
        pixels = view->ReadPixels();
        ASSERT_EQ(pixels.size(), static_cast<size_t>(WIDTH * HEIGHT * 4));
    }
    // Whether pixel (x, y), y from the top, is red.
    bool Red(int x, int y) const
    {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4];
        return p[0] > 200 && p[1] < 50 && p[2] < 50;
    }
    static std::shared_ptr<engine::Material> RedMaterial()
    {
        auto red = engine::Material::Create(engine::ShaderKind::Unlit, "red");
        red->SetColor({1, 0, 0, 1});
        return red;
    }

    std::unique_ptr<platform::DesktopPlatform> view;
    std::vector<uint8_t> pixels;
};

// Meshes wholly outside the view are not drawn; one that reaches from behind the eye into it is, and shows.
TEST_F(RendererTest, OnlyMeshesReachingIntoTheViewAreDrawn)
{
    if (!view) GTEST_SKIP() << "no offscreen OpenGL context";
    Draw(
        []
        {
            auto red = RedMaterial();
            auto sphere = engine::MeshBuilder::Sphere(1.0f);
            MeshObject("inView", sphere, red, {0, 0, 0});
            MeshObject("behindTheEye", sphere, red, {0, 0, -12});
            MeshObject("pastTheRightEdge", sphere, red, {40, 0, 0});
            MeshObject("pastTheFarPlane", sphere, red, {0, 0, 2000});
            // Low in the view, from 4 behind the eye to 6 in front of it.
            MeshObject("throughTheEye", engine::MeshBuilder::Box({1, 0.2f, 10}), red, {0, -1.5f, -5});
        });
    EXPECT_EQ(view->drawCalls(), 2); // the sphere in view and the box through the eye
    // The box runs from the bottom edge up towards the centre; the sphere sits on the centre.
    EXPECT_TRUE(Red(WIDTH / 2, HEIGHT / 2));
    EXPECT_TRUE(Red(WIDTH / 2, HEIGHT - 2));
    EXPECT_FALSE(Red(2, 2));
}

// Two copies of one mesh share its upload until one of them changes; then each shows its own shape, also after
// later changes.
TEST_F(RendererTest, ACopyChangedAfterItWasDrawnShowsItsChangeAndTheOtherKeepsItsShape)
{
    if (!view) GTEST_SKIP() << "no offscreen OpenGL context";
    engine::GameObject* right = nullptr;
    Draw(
        [&right]
        {
            auto box = engine::MeshBuilder::Box({1, 1, 1});
            MeshObject("left", std::make_shared<engine::Mesh>(*box), RedMaterial(), {-1, 0, 0});
            right = MeshObject("right", std::make_shared<engine::Mesh>(*box), RedMaterial(), {1, 0, 0});
        });
    // At z = 0 one unit spans about 69 pixels across this view: the boxes' centres are about 69 px either side.
    const int left = WIDTH / 2 - 69, rightX = WIDTH / 2 + 69, middle = HEIGHT / 2;
    ASSERT_TRUE(Red(left, middle));
    ASSERT_TRUE(Red(rightX, middle));
    ASSERT_FALSE(Red(rightX, middle - 60));

    // The right copy grows three times as tall.
    auto& mesh = *right->GetComponent<engine::MeshFilter>()->mesh;
    std::vector<engine::Vector3> taller = mesh.vertices();
    for (engine::Vector3& v : taller)
        v.y *= 3;
    mesh.SetVertices(std::move(taller));
    Redraw();
    EXPECT_TRUE(Red(rightX, middle - 60));
    EXPECT_FALSE(Red(left, middle - 60));
    EXPECT_TRUE(Red(left, middle));

    // Now its own arrays, changed in place: back to its first height.
    std::vector<engine::Vector3> shorter = mesh.vertices();
    for (engine::Vector3& v : shorter)
        v.y /= 3;
    mesh.SetVertices(std::move(shorter));
    Redraw();
    EXPECT_FALSE(Red(rightX, middle - 60));
    EXPECT_TRUE(Red(rightX, middle));
}

} // namespace
