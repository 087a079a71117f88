#include "pieces/rendering/ball_materials.h"

#include <map>

#include "engine/base/global.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/text_layout.h"
#include "engine/scene/node.h"
#include "pieces/model/piece_value.h"
#include "pieces/rendering/piece_layer_renderer.h"

namespace {

constexpr int kQueue = -10;
constexpr int kPictureSize = 192;
constexpr ShaderId kNumberTex = "_NumberTex";

// The layout of a page of numbers, which ball.glsl knows too.
constexpr int kColumns = 4;
constexpr int kRows = 8;
constexpr int kTiersPerPage = kColumns * kRows;
constexpr int kCellWidth = 192;
constexpr int kCellHeight = 128;
constexpr float kBallRadius = 104;

// Short numbers are as tall as looks well on a ball, long ones as wide as fits. On any thread.
float FontSizeFor(const std::string& text) {
  const float tallest = kBallRadius * (text.size() == 1 ? 1.08f : 0.98f);
  const float widest = kBallRadius * (text.size() <= 3 ? 1.36f : 1.52f);
  TextFormat format;
  format.size = tallest;
  return tallest * std::min(1.f, widest / render::LayOutTextOnThisThread(text, format, Vec2(0)).size.x);
}

// Laid out and painted on the baker, when the page is first drawn: a page takes tens of milliseconds, and a
// board of many numbers asks for dozens of pages at once, which a run without drawing never shows. Its
// numbers share a few digits and letters, whose fields are made once for the page.
std::function<Bitmap()> NumbersPainter(int page) {
  std::vector<std::string> texts(kTiersPerPage);
  for (int cell = page == 0 ? 1 : 0; cell < kTiersPerPage; ++cell) {
    texts[cell] =
        PieceValue::CreatePieceValueFromGlobalTier(page * kTiersPerPage + cell).GetPieceValueString();
  }
  return [texts = std::move(texts)] {
    const auto fields = render::MakeGlyphFields();
    Bitmap sheet(kColumns * kCellWidth, kRows * kCellHeight, Color::Black());
    for (int cell = 0; cell < kTiersPerPage; ++cell) {
      if (texts[cell].empty()) continue;
      const auto paint = render::TextDistanceFieldPainter(texts[cell], FontSizeFor(texts[cell]), kCellWidth,
                                                          kCellHeight, fields);
      sheet.Paste(paint(), cell % kColumns * kCellWidth, cell / kColumns * kCellHeight);
    }
    return sheet;
  };
}

// The first page reaches into the billions, so the others are seldom made.
struct NumberPages {
  std::map<int, Texture> textures;
};

Texture NumberPage(int page) {
  Texture& texture = Global<NumberPages>().textures[page];
  if (!texture) {
    texture = Texture::Generated(kColumns * kCellWidth, kRows * kCellHeight, NumbersPainter(page),
                                 {.paintsAnywhere = true});
  }
  return texture;
}

Material BallMaterial(std::string_view shader) {
  Material material(shader, BlendMode::Alpha);
  material.State().queue = kQueue;
  material.State().twoSided = true;
  return material;
}

}  // namespace

Material ball_materials::Numbered() {
  return Material::Shared("Ball", [] {
    Material material = BallMaterial("ball");
    material.Values().SetTexture(kNumberTex, NumberPage(0));
    return material;
  });
}

Material ball_materials::Chained(const Material& ball) {
  const auto make = [&ball] {
    Material material = ball.Clone();
    material.Values().SetFloat("_SteelBand", 1);
    return material;
  };
  if (!ball) return ball;
  return ball.Name().empty() ? make() : Material::Shared(ball.Name() + "/Chained", make);
}

Material ball_materials::NumberOnly() {
  return Material::Shared("BallNumber", [] {
    Material material = Numbered().Clone();
    material.Values().SetFloat("_NumberOnly", 1);
    material.State().queue = kQueue + 1;
    return material;
  });
}

Material ball_materials::Pictured(std::string_view spriteKey) {
  return Material::Shared("Ball/" + std::string(spriteKey), [spriteKey] {
    Material material = BallMaterial("picture_ball");
    if (const Sprite sprite = Sprite::Find(spriteKey)) {
      const auto paint = [sprite] { return sprite.Rasterise(kPictureSize, kPictureSize); };
      material.Values().SetTexture(
          PieceLayerRenderer::MainTex,
          Texture::Generated(kPictureSize, kPictureSize, paint,
                             {.mipmaps = true, .paintsAnywhere = sprite.IsScalable()}));
    }
    return material;
  });
}

Material ball_materials::Find(std::string_view name) { return name == "Ball" ? Numbered() : Pictured(name); }

MeshRenderer& ball_materials::AddBall(Node& parent, std::string name, Material material) {
  return MeshRenderer::AddChild(parent, std::move(name), Mesh::Quad(), std::move(material));
}

void ball_materials::ShowNumber(Renderer& renderer, int tier) {
  renderer.Values().SetFloat(PieceLayerRenderer::Number, static_cast<float>(tier));
  if (tier < kTiersPerPage) {
    renderer.Values().Remove(kNumberTex);
  } else {
    renderer.Values().SetTexture(kNumberTex, NumberPage(tier / kTiersPerPage));
  }
}
