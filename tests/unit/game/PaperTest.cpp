/*
 * Checks that the practice canvas paints on textures of its own. It must start white at the
 * fixture's size, with the renderer's material pointing at those textures, and a stroke must
 * change them while the textures the sheet was given keep their pixels. Both tests run in the
 * scene that PaintTest builds.
 */
#include "game/painting/Paper.h"

#include "PaintFixture.h"

using namespace salon;
using engine::Color;

TEST_F(PaintTest, CanvasStartsWhiteOnThisScenesOwnCopy)
{
    ASSERT_TRUE(paper->curTextrue);
    EXPECT_EQ(paper->width, CANVAS);
    EXPECT_EQ(paper->height, CANVAS);
    // The fixture fills the sheet's base texture with black, so white here cannot come from that
    // texture.
    for (int y = 0; y < CANVAS; y++)
        for (int x = 0; x < CANVAS; x++)
            ASSERT_EQ(paper->curTextrue->GetPixel(x, y), Color::white()) << x << ", " << y;

    auto* renderer = paper->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial(), paper->material) << "the renderer's own instance";
    EXPECT_EQ(paper->material->GetTexture("_BaseTex"), paper->curTextrue);
    EXPECT_EQ(paper->material->GetTexture("_DecalNormalMap"), paper->normalTexture);
    EXPECT_NE(renderer->materials[0], nullptr);
}

TEST_F(PaintTest, StrokesNeverReachTheSheetsOriginalTextures)
{
    auto original = engine::Texture::Create(CANVAS, CANVAS, Color::black());
    auto originalNormal = engine::Texture::Create(CANVAS, CANVAS, FLAT);
    auto material = engine::Material::Create(engine::ShaderKind::Paper, "Sheet");
    material->SetTexture("_BaseTex", original);
    material->SetTexture("_DecalNormalMap", originalNormal);
    paper->GetComponent<engine::MeshRenderer>()->materials = {material};
    // The renderer has just been given a new material, so the paper has to be set up again before
    // it paints.
    paper->InitPaper();

    UseDesign({"#FF0000"}, {1});
    DipAndPaint(0);
    EXPECT_EQ(original->GetPixel(8, 8), Color::black());
    EXPECT_EQ(originalNormal->GetPixel(8, 8), FLAT) << "a later level's sheet shows no relief";
    EXPECT_NE(paper->normalTexture->GetPixel(8, 8), FLAT);
}
