/*
 * Checks the property store of a material and how renderers share materials or split off their
 * own. Renderers start out holding the same shared pointer; sharedMaterial only reads the slot,
 * while material replaces its content with a private copy on first access and returns that copy
 * from then on. Textures stay shared between copies, but colours don't. The tests also fix the
 * defaults for unset properties and what happens when a slot is empty.
 */
#include "engine/render/Material.h"

#include "EngineFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

using MaterialTest = EngineTest;

TEST_F(MaterialTest, RendererMaterialIsItsOwnInstanceMadeOnFirstAccess)
{
    auto shared = Material::Create(ShaderKind::Paper, "canvas");
    auto base = Texture::Create(4, 4);
    shared->SetTexture("_BaseTex", base);
    shared->SetColor(Color::white());

    GameObject* a = GameObject::Create("a");
    auto* ra = a->AddComponent<MeshRenderer>();
    ra->materials = {shared};
    GameObject* b = GameObject::Create("b");
    auto* rb = b->AddComponent<MeshRenderer>();
    rb->materials = {shared};

    // This call changes the renderer: the slot in ra now holds the copy, while rb still points at
    // the shared material.
    std::shared_ptr<Material> own = ra->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(ra->material(), own) << "later accesses return the same instance";
    EXPECT_EQ(ra->sharedMaterial(), own) << "the instance takes the shared one's place";
    EXPECT_EQ(own->GetTexture("_BaseTex"), base) << "instances share textures";
    EXPECT_EQ(own->shader, ShaderKind::Paper);

    own->SetColor(Color::red());
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::white());
    EXPECT_NE(rb->material(), own);

    // The copied renderer holds the same material pointer but doesn't count as its owner. Its
    // first call to material therefore makes another copy, taken from the red one rather than from
    // the white original.
    GameObject* copy = GameObject::Instantiate(a);
    auto* rc = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(rc->sharedMaterial(), own) << "a copy starts with the original's materials";
    std::shared_ptr<Material> copyOwn = rc->material();
    EXPECT_NE(copyOwn, own) << "but makes its own instance";
    EXPECT_EQ(copyOwn->color(), Color::red());
    copyOwn->SetColor(Color::blue());
    EXPECT_EQ(own->color(), Color::red());
}

TEST_F(MaterialTest, PropertiesReadBackAndMissingOnesHaveDefaults)
{
    auto m = Material::Create(ShaderKind::Liquid, "liquid");
    // The queue follows from the shader kind: 1000 for Sky, 2000 for Liquid and 3000 for
    // Transparent.
    EXPECT_EQ(m->renderQueue, 2000);
    EXPECT_FALSE(m->HasProperty("_Height"));
    EXPECT_EQ(m->GetFloat("_Height"), 0.0f);
    EXPECT_EQ(m->GetColor("_TopColor"), Color::clear());
    EXPECT_EQ(m->GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(m->GetVector("_Wobble"), Vector4(0, 0, 0, 0));

    m->SetFloat("_Height", 0.25f);
    m->SetVector("_Wobble", {1, 2, 3, 4});
    m->SetColor("_TopColor", Color::green());
    auto texture = Texture::Create(1, 1);
    // The main texture is no separate field: it's stored under "_MainTex", so it can be set or
    // cleared by either route.
    m->SetMainTexture(texture);
    EXPECT_TRUE(m->HasProperty("_Height"));
    EXPECT_TRUE(m->HasProperty("_MainTex"));
    EXPECT_EQ(m->GetFloat("_Height"), 0.25f);
    EXPECT_EQ(m->GetVector("_Wobble"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m->GetColor("_TopColor"), Color::green());
    EXPECT_EQ(m->mainTexture(), texture);
    m->SetTexture("_MainTex", nullptr);
    EXPECT_EQ(m->mainTexture(), nullptr) << "a null texture clears the property";

    EXPECT_EQ(Material::Create(ShaderKind::Transparent)->renderQueue, 3000);
    EXPECT_EQ(Material::Create(ShaderKind::Sky)->renderQueue, 1000);
}

TEST_F(MaterialTest, AMissingMaterialSlotIsLoggedNotACrash)
{
    GameObject* go = GameObject::Create("bare");
    auto* renderer = go->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    // Cleared after the quiet sharedMaterial call, so the line with the object's name must come
    // from the material calls below.
    Log::Clear();
    EXPECT_EQ(renderer->material(), nullptr);
    // A negative index is treated like an empty slot: the result is null.
    EXPECT_EQ(renderer->material(-1), nullptr);
    EXPECT_TRUE(Log::Contains("bare"));
    renderer->materials = {Material::Create(), Material::Create(ShaderKind::Nail)};
    EXPECT_EQ(renderer->material(1)->shader, ShaderKind::Nail) << "any slot gets its own instance";
}
