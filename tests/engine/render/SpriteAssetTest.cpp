/*
 * Checks how sprites, their JSON sidecars and the components authored in templates are loaded, and
 * how mistakes in them are reported. Each test writes its images and JSON into the temporary
 * assets folder first and then loads them by a path without extension. Faulty sidecar fields go to
 * the log and leave a usable sprite, while a missing or unreadable image gives null and an error
 * string. Template mistakes surface when the template is instantiated, not when it is loaded.
 * Sprites and textures are cached by path, so repeated loads are compared by pointer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"

using namespace engine;

namespace {

class SpriteAssetTest : public RenderFixture {};

// Binary mode keeps the PNG bytes unchanged on platforms that translate line ends. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SpriteAssetTest, SidecarSetsRegionPivotUnitsAndBorder) {
  WriteSolidPng("art/sheet", 40, 20, {255, 0, 0});
  // The rect takes 20 x 10 pixels out of a 40 x 20 image, and the pivot is a fraction of the rect,
  // not of the image: (0, 1) is its top-left corner.
  WriteFile("art/sheet.json",
            R"({"pivot": [0, 1], "pixelsPerUnit": 100, "rect": [10, 0, 20, 10], "border": [1, 2, 3, 4]})");
  auto sprite = LoadSprite("art/sheet");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->assetPath(), "art/sheet");
  EXPECT_FLOAT_EQ(sprite->rect().x, 10);
  EXPECT_FLOAT_EQ(sprite->rect().width, 20);
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100);
  EXPECT_EQ(sprite->pivot(), Vector2(0, 10));  // pixels from the rect's bottom-left
  // The size comes from the rect and not from the image: 20 / 100 by 10 / 100 units.
  EXPECT_EQ(sprite->size(), Vector2(0.2f, 0.1f));
  EXPECT_EQ(sprite->border(), Vector4(1, 2, 3, 4));
  // UVs are the rect divided by the image size: x 10 / 40, width 20 / 40, height 10 / 20.
  Rect uv = sprite->uvRect();
  EXPECT_FLOAT_EQ(uv.x, 0.25f);
  EXPECT_FLOAT_EQ(uv.y, 0.0f);
  EXPECT_FLOAT_EQ(uv.width, 0.5f);
  EXPECT_FLOAT_EQ(uv.height, 0.5f);
  // Top-left pivot: the sprite hangs right and down from its position.
  Bounds b = sprite->bounds();
  EXPECT_EQ(b.min(), Vector3(0, -0.1f, 0));
  EXPECT_EQ(b.max(), Vector3(0.2f, 0, 0));
}

TEST_F(SpriteAssetTest, WithoutSidecarTheWholeImageCentredAt200PixelsPerUnit) {
  WriteSolidPng("art/cup", 300, 200, {0, 255, 0});
  auto sprite = LoadSprite("art/cup");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->normalizedPivot(), Vector2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 200);
  // At the default 200 pixels per unit, 300 x 200 pixels become 1.5 x 1 units.
  EXPECT_EQ(sprite->size(), Vector2(1.5f, 1.0f));
  EXPECT_FALSE(sprite->hasBorder());
  // Cached by path: every user shares one sprite and one texture.
  EXPECT_EQ(LoadSprite("art/cup"), sprite);
  std::string error;
  // The texture cache is keyed by the full file path, so asking it directly must return the
  // texture the sprite already holds.
  EXPECT_EQ(TextureCache::Get(Resources::FilePath("art/cup", ".png"), error), sprite->texture());
}

TEST_F(SpriteAssetTest, MissingPngNamesTheFile) {
  std::string error;
  EXPECT_EQ(Sprite::LoadAsset("art/nothing", error), nullptr);
  EXPECT_NE(error.find(m_assets.File("art/nothing.png")), std::string::npos) << error;
  // A file that is not an image names the file too.
  WriteFile("art/fake.png", "not a png");
  // The string still holds the previous message, so it is emptied to make sure the next check sees
  // a new one.
  error.clear();
  EXPECT_EQ(Sprite::LoadAsset("art/fake", error), nullptr);
  EXPECT_NE(error.find("art/fake.png"), std::string::npos) << error;
  // Failures are not cached: the file appears, the sprite loads.
  WriteSolidPng("art/nothing", 2, 2, {1, 2, 3});
  EXPECT_TRUE(LoadSprite("art/nothing"));
  // A path that climbs out of the assets folder is refused.
  EXPECT_EQ(Sprite::LoadAsset("../escape", error), nullptr);
}

TEST_F(SpriteAssetTest, PixelsAreDecodedAtTheirFirstUse) {
  WriteSolidPng("art/later", 6, 4, {10, 20, 30});
  auto sprite = LoadSprite("art/later");
  ASSERT_TRUE(sprite);
  const Texture& texture = *sprite->texture();
  EXPECT_EQ(texture.width(), 6);  // the size comes from the file's header
  EXPECT_EQ(texture.height(), 4);
  // Loading must not have decoded the pixels yet; the GetPixel below is what triggers it, and the
  // flag is checked on both sides of that call.
  EXPECT_FALSE(texture.decoded());
  EXPECT_EQ(texture.GetPixel(5, 3), Color32(10, 20, 30, 255));
  EXPECT_TRUE(texture.decoded());

  // A file whose header is sound but whose pixels are not loads, then names itself when first drawn
  // and reads as transparent.
  std::string png = ReadAll(m_assets.File("art/later.png"));
  // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk, so the first 33 bytes keep the
  // size readable. The rest is overwritten at the same length, which ruins the pixel data.
  WriteFile("art/torn.png", png.substr(0, 33) + std::string(png.size() - 33, 'x'));
  auto torn = LoadSprite("art/torn");
  ASSERT_TRUE(torn);
  // The capture starts after the load, so the single line expected below comes from the first
  // pixel read and not from loading.
  LogCapture log;
  EXPECT_EQ(torn->texture()->GetPixel(0, 0), Color32());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("art/torn.png"), std::string::npos) << log.lines()[0].text;
}

TEST_F(SpriteAssetTest, BadSidecarFieldsAreReportedAndKeepTheirDefaults) {
  WriteSolidPng("art/plate", 40, 40, {0, 0, 255});
  // Each bad field fails in its own way: the rect reaches 30 + 20 = 50 on a 40-pixel image, the
  // units are negative, the key is unknown and a border of 50 is wider than the sprite. The pivot
  // is valid and must survive its neighbours.
  WriteFile(
      "art/plate.json",
      R"({"pivot": [0, 0], "rect": [30, 30, 20, 20], "pixelsPerUnit": -1, "colour": 1, "border": [50, 0, 0, 0]})");
  LogCapture log;
  auto sprite = LoadSprite("art/plate");
  ASSERT_TRUE(sprite);
  std::string file = m_assets.File("art/plate.json");
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": field 'rect'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": field 'pixelsPerUnit'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": unknown field 'colour'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": field 'border'"));
  EXPECT_EQ(sprite->normalizedPivot(), Vector2(0, 0));  // the good field still applies
  // The refused rect falls back to the whole image, 40 pixels wide.
  EXPECT_FLOAT_EQ(sprite->rect().width, 40);
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 200);
  EXPECT_FALSE(sprite->hasBorder());

  // A sidecar that does not parse at all is logged too, and the sprite loads without it.
  WriteFile("art/broken.json", "{ not json");
  WriteSolidPng("art/broken", 4, 4, {0, 0, 0});
  ASSERT_TRUE(LoadSprite("art/broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, m_assets.File("art/broken.json") + ": not valid JSON"));
}

TEST_F(SpriteAssetTest, RenderersReadTheirAuthoredFields) {
  WriteSolidPng("art/cup", 200, 100, {255, 255, 255});
  // The layer names must be among those in the fixture's project.json. The renderer and the group
  // carry different layers and orders, so a value read into the wrong component would show.
  WriteFile("Templates/Cup.json", R"({"name": "Cup", "components": [
    {"type": "SpriteRenderer", "sprite": "art/cup", "color": "#FF000080", "flipX": true, "drawMode": "Sliced",
     "size": [2, 3], "maskInteraction": "VisibleInsideMask", "sortingLayerName": "Foreground", "sortingOrder": 7},
    {"type": "SortingGroup", "sortingLayerName": "Background", "sortingOrder": -2},
    {"type": "SpriteMask", "sprite": "art/cup"}]})");
  std::string error;
  auto tpl = Resources::LoadTemplate("Templates/Cup", error);
  ASSERT_TRUE(tpl) << error;
  GameObject* cup = Instantiate(*tpl, nullptr, &error);
  ASSERT_TRUE(cup);
  // Instantiate reports field errors through this string even when it returns an object, so an
  // empty string shows that no field was refused.
  EXPECT_EQ(error, "");
  auto* r = cup->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(r);
  // The authored path goes through the same cache, so the renderer holds the very sprite that
  // LoadSprite returns.
  EXPECT_EQ(r->sprite(), LoadSprite("art/cup"));
  EXPECT_EQ(r->color(), Color(1, 0, 0, 128 / 255.0f));
  EXPECT_TRUE(r->flipX());
  EXPECT_EQ(r->drawMode(), SpriteDrawMode::Sliced);
  EXPECT_EQ(r->size(), Vector2(2, 3));
  EXPECT_EQ(r->maskInteraction(), SpriteMaskInteraction::VisibleInsideMask);
  EXPECT_EQ(r->sortingLayerName(), "Foreground");
  EXPECT_EQ(r->sortingOrder(), 7);
  auto* g = cup->GetComponent<SortingGroup>();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->sortingLayerName(), "Background");
  EXPECT_EQ(g->sortingOrder(), -2);
  EXPECT_TRUE(cup->GetComponent<SpriteMask>()->sprite());
}

TEST_F(SpriteAssetTest, AuthoredMistakesNameTheFileObjectAndField) {
  WriteFile("Templates/Bad.json", R"({"name": "Bad", "components": [
    {"type": "SpriteRenderer", "sprite": "art/missing", "drawMode": "Tiled", "sortingLayerName": "Nowhere"}]})");
  std::string error;
  auto tpl = Resources::LoadTemplate("Templates/Bad", error);
  // The template loads although its fields are wrong, because they are checked only when the
  // components are created.
  ASSERT_TRUE(tpl) << error;
  LogCapture log;
  // The object is still created, and one error string gathers several field problems instead of
  // stopping at the first. The unknown layer is reported in the log instead.
  GameObject* bad = Instantiate(*tpl, nullptr, &error);
  ASSERT_TRUE(bad);
  EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find("field 'sprite'"), std::string::npos) << error;
  EXPECT_NE(error.find("art/missing.png"), std::string::npos) << error;
  EXPECT_NE(error.find("field 'drawMode'"), std::string::npos) << error;
  EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown sorting layer 'Nowhere'"));
  // After the errors the renderer has no sprite and sits on the Default layer, so it stays usable.
  auto* r = bad->GetComponent<SpriteRenderer>();
  EXPECT_EQ(r->sprite(), nullptr);
  EXPECT_EQ(r->sortingLayerName(), "Default");
}

}  // namespace
