/*
 * Checks render textures and the materials that draw into them, first on their own and then
 * through whole frames. Two pixel passes are registered under test shader names while the program
 * starts, so materials can find them by name once the tests run. A blit hands the pass a source
 * and a destination, and the destination's pixels are then compared with values worked out by
 * hand. Versions and texture stamps are read before and after a change, because renderers rely on
 * them to decide whether a pass must run again.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

// Writes 255 - src into dst, scaled by "_Amount" (1 unless set), alpha kept; counts its runs.
int g_invertRuns = 0;
// The bool exists so that its initialiser calls RegisterPass before main runs any test; the lambda
// itself runs later, once per blit through pass 0.
[[maybe_unused]] const bool g_invert =
    Material::RegisterPass("Test/Invert", 0, [](const Material& m, const Texture* src, RenderTexture& dst) {
      g_invertRuns++;
      float amount = m.GetFloat("_Amount", 1.0f);
      for (int y = 0; y < dst.height(); y++)
        for (int x = 0; x < dst.width(); x++) {
          // Sampling at pixel centres lets source and destination differ in size: for a 2-wide
          // dst, x 0 and 1 sample at 0.25 and 0.75. A null source is read as Color32().
          Color32 c =
              src ? src->SampleNearest((x + 0.5f) / dst.width(), (y + 0.5f) / dst.height()) : Color32();
          // The amount blends between v and 255 - v: with v 255, amount 1 gives 255 - 255 = 0 and
          // amount 0 gives 255 back. The arithmetic is done in int and float, so the negative step
          // does not wrap, and the cast drops the fraction.
          auto inv = [amount](uint8_t v) { return static_cast<uint8_t>(v + (255 - 2 * v) * amount); };
          dst.SetPixel(x, y, {inv(c.r), inv(c.g), inv(c.b), c.a});
        }
    });

// Shows src only where "_MaskTex" has red, as the dirt masks of wiping do.
[[maybe_unused]] const bool g_masked =
    Material::RegisterPass("Test/Masked", 0, [](const Material& m, const Texture* src, RenderTexture& dst) {
      // Source, mask and destination are read by the same pixel coordinates without scaling, so
      // this pass expects all three to be the same size and a source to be given.
      auto mask = m.GetTexture("_MaskTex");
      for (int y = 0; y < dst.height(); y++)
        for (int x = 0; x < dst.width(); x++) {
          Color32 c = src->GetPixel(x, y);
          // Only alpha is cleared and the colour stays. Without a mask the whole output is hidden,
          // not shown.
          if (!mask || mask->GetPixel(x, y).r == 0) c.a = 0;
          dst.SetPixel(x, y, c);
        }
    });

// A 2 x 2 texture: red, green / blue, white.
std::shared_ptr<Texture> Quadrants() {
  auto t = Texture::Create(2, 2);
  t->SetPixel(0, 0, {255, 0, 0});
  t->SetPixel(1, 0, {0, 255, 0});
  t->SetPixel(0, 1, {0, 0, 255});
  t->SetPixel(1, 1, {255, 255, 255});
  return t;
}

TEST(RenderTextureTest, ClearCopyAndReadBack) {
  // A new render texture must start fully transparent, which the loop below checks before anything
  // is drawn.
  auto rt = RenderTexture::Create(3, 2, "buffer A");
  ASSERT_TRUE(rt);
  EXPECT_EQ(rt->name(), "buffer A");
  for (const Color32& c : rt->ReadPixels()) EXPECT_EQ(c, Color32(0, 0, 0, 0));
  // The version is taken before Clear so the comparison shows that clearing counts as a change of
  // content.
  uint64_t version = rt->version();
  rt->Clear({1, 0, 0, 1});
  EXPECT_GT(rt->version(), version);
  auto pixels = rt->ReadPixels();
  ASSERT_EQ(pixels.size(), 6u);
  for (const Color32& c : pixels) EXPECT_EQ(c, Color32(255, 0, 0, 255));

  auto cpu = Texture::Create(3, 2);
  EXPECT_TRUE(rt->ReadPixels(*cpu));
  EXPECT_EQ(cpu->GetPixel(2, 1), Color32(255, 0, 0, 255));
  auto copy = Texture::CopyOf(*cpu);
  EXPECT_EQ(copy->GetPixel(0, 0), Color32(255, 0, 0, 255));

  // The capture has to exist before the failing copy, or its error would be missed. The copy is
  // refused because 3 x 2 does not fit 2 x 2; nothing is scaled.
  LogCapture log;
  auto other = RenderTexture::Create(2, 2, "small");
  EXPECT_FALSE(other->CopyFrom(*rt));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "sizes differ"));
  // A zero side gives a null pointer instead of an empty texture, so callers have to check the
  // result.
  EXPECT_EQ(RenderTexture::Create(0, 4, "empty"), nullptr);
}

TEST(RenderTextureTest, PlainBlitScalesWithPointFiltering) {
  auto src = Quadrants();
  auto big = RenderTexture::Create(4, 4, "big");
  // Each source texel covers a 2 x 2 block. Pixel 1 has its centre at 1.5 / 4 = 0.375, which is
  // 0.75 in source texels and so texel 0; pixel 2 gives 2.5 / 4 * 2 = 1.25, texel 1.
  big->Blit(*src);
  EXPECT_EQ(big->GetPixel(0, 0), Color32(255, 0, 0));
  EXPECT_EQ(big->GetPixel(1, 1), Color32(255, 0, 0));
  EXPECT_EQ(big->GetPixel(2, 1), Color32(0, 255, 0));
  EXPECT_EQ(big->GetPixel(1, 2), Color32(0, 0, 255));
  EXPECT_EQ(big->GetPixel(3, 3), Color32(255, 255, 255));
  auto tiny = RenderTexture::Create(1, 1, "tiny");
  // The single centre, 0.5 of 4 texels, lands on texel (2, 2), which is in the white quadrant.
  // Averaging would have given a mixed colour.
  tiny->Blit(*big);
  EXPECT_EQ(tiny->GetPixel(0, 0), Color32(255, 255, 255));  // the texel at the centre
}

TEST(RenderTextureTest, BlitThroughAMaterialPass) {
  Material material("Test/Invert");
  EXPECT_EQ(material.passCount(), 1);
  auto src = Quadrants();
  auto dst = RenderTexture::Create(2, 2, "dst");
  // Blit picks pass 0 when none is named. Red becomes cyan and white becomes black, both still
  // opaque because the pass keeps alpha.
  ASSERT_TRUE(dst->Blit(src.get(), material));
  EXPECT_EQ(dst->GetPixel(0, 0), Color32(0, 255, 255));
  EXPECT_EQ(dst->GetPixel(1, 1), Color32(0, 0, 0));
  // Properties are read at each run, so the same material now copies its source and green stays
  // green.
  material.SetFloat("_Amount", 0.0f);
  ASSERT_TRUE(dst->Blit(src.get(), material));
  EXPECT_EQ(dst->GetPixel(1, 0), Color32(0, 255, 0));

  LogCapture log;
  // Only pass 0 was registered, so asking for pass 1 must return false and name the shader and the
  // pass in the log.
  EXPECT_FALSE(dst->Blit(src.get(), material, 1));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "shader 'Test/Invert' has no pass 1"));
}

TEST(RenderTextureTest, MaterialInstancesOwnTheirProperties) {
  Material shared("Test/Invert");
  shared.SetName("Wipe");
  shared.SetVector("_WipeEnd", {1, 1, 0, 0});
  shared.SetColor("_Color", {1, 0, 0, 1});
  // Copying takes over the properties set so far and marks the name; from here on, a change to the
  // copy must not reach the original.
  Material instance(shared);
  EXPECT_EQ(instance.name(), "Wipe (Instance)");
  instance.SetVector("_WipeEnd", {5, 6, 0, 0});
  EXPECT_EQ(shared.GetVector("_WipeEnd"), Vector4(1, 1, 0, 0));
  EXPECT_EQ(instance.GetVector("_WipeEnd"), Vector4(5, 6, 0, 0));
  EXPECT_EQ(instance.GetColor("_Color"), Color(1, 0, 0, 1));
  // A property that was never set yields the caller's fallback value.
  EXPECT_FLOAT_EQ(instance.GetFloat("_Missing", 3.0f), 3.0f);
  EXPECT_FALSE(instance.HasTexture("_MaskTex"));
  // Redrawing a bound texture moves the stamp that tells renderers to run their pass again.
  auto mask = RenderTexture::Create(2, 2, "mask");
  instance.SetTexture("_MaskTex", mask);
  // The stamp is read after the texture is bound, so only the Clear below can account for the
  // difference.
  uint64_t stamp = instance.textureStamp();
  mask->Clear({1, 0, 0, 1});
  EXPECT_NE(instance.textureStamp(), stamp);
}

class MaterialAssetTest : public RenderFixture {};

TEST_F(MaterialAssetTest, LoadsPropertiesAndReportsBadOnes) {
  WriteSolidPng("art/dirt", 2, 2, {255, 0, 0});
  // Good and bad entries are mixed on purpose: a bad one is logged with its field path and skipped
  // while the material still loads. The colours cover both notations: hex 80 is 128, hence alpha
  // 128 / 255, and an array of three gets alpha 1.
  WriteFile("Materials/Wipe.json",
            R"({"shader": "Test/Invert", "floats": {"_WipeSize": 100, "_Bad": "x"},
    "vectors": {"_WipeEnd": [1, 1, 0, 0]}, "colors": {"_Color": "#00FF0080", "_Tint": [1, 0, 0]},
    "textures": {"_MaskTex": "art/dirt", "_Gone": "art/gone"}, "extra": 1})");
  LogCapture log;
  std::string error;
  auto m = Material::LoadAsset("Materials/Wipe", error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->assetPath(), "Materials/Wipe");
  EXPECT_EQ(m->shader(), "Test/Invert");
  EXPECT_FLOAT_EQ(m->GetFloat("_WipeSize"), 100);
  EXPECT_EQ(m->GetVector("_WipeEnd"), Vector4(1, 1, 0, 0));
  EXPECT_EQ(m->GetColor("_Color"), Color(0, 1, 0, 128 / 255.0f));
  EXPECT_EQ(m->GetColor("_Tint"), Color(1, 0, 0, 1));
  ASSERT_TRUE(m->GetTexture("_MaskTex"));
  EXPECT_EQ(m->GetTexture("_MaskTex")->GetPixel(1, 1), Color32(255, 0, 0));
  std::string file = m_assets.File("Materials/Wipe.json");
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": field 'floats._Bad'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": field 'textures._Gone'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": unknown field 'extra'"));
  EXPECT_EQ(Material::LoadAsset("Materials/Wipe", error), m);  // shared by its users

  // An unknown shader is an error in the log but not a failed load; the material falls back to the
  // default shader. A missing file, checked after it, does return null and names the path in the
  // error string.
  WriteFile("Materials/Odd.json", R"({"shader": "No/Such"})");
  auto odd = Material::LoadAsset("Materials/Odd", error);
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->shader(), Material::DEFAULT_SHADER);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "field 'shader': unknown shader 'No/Such'"));
  EXPECT_EQ(Material::LoadAsset("Materials/None", error), nullptr);
  EXPECT_NE(error.find("Materials/None.json"), std::string::npos);
}

TEST_F(MaterialAssetTest, RendererShowsItsMaterialPassAndRerunsItOnlyWhenInputsMove) {
  auto texture = Texture::Create(2, 2);
  texture->SetPixel(0, 0, {255, 0, 0});
  SpriteRenderer* r = AddSprite("Surface", {0, 0, 0}, Sprite::Create(texture));
  auto mask = RenderTexture::Create(2, 2, "mask");
  // Calling material() gives the renderer an instance of its own, so these settings touch no
  // shared material.
  r->material().SetShader("Test/Masked");
  r->material().SetTexture("_MaskTex", mask);
  EXPECT_EQ(r->sharedMaterial(), nullptr);  // the instance is the renderer's own

  RenderPipeline::RenderFrame(*m_scene);
  // The draw command carries the output of the pass, not the sprite's own texture. The pointer is
  // kept because later runs redraw that same object.
  auto shown = RenderPipeline::LastFrame().commands().at(0).texture;
  ASSERT_NE(shown, texture);
  EXPECT_EQ(shown->GetPixel(0, 0).a, 0);  // no dirt in the mask yet: nothing shows
  uint64_t version = shown->version();
  RenderPipeline::RenderFrame(*m_scene);
  EXPECT_EQ(shown->version(), version);  // nothing changed, the pass did not run again

  // One red mask pixel is enough to let the matching source pixel through. MarkDirty follows the
  // write so that the mask counts as changed and the next frame reruns the pass.
  mask->SetPixel(0, 0, {255, 0, 0, 255});
  mask->MarkDirty();
  RenderPipeline::RenderFrame(*m_scene);
  EXPECT_GT(shown->version(), version);
  EXPECT_EQ(shown->GetPixel(0, 0), Color32(255, 0, 0, 255));
}

}  // namespace
