#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

class Archive;

enum class EColorStyle {
  None = -1,
  White = 0,
  Gold = 1,
  Orange = 2,
  Red = 3,
  Pink = 4,
  Purple = 5,
  Blue = 6,
  Dark_Blue = 7,
  Green = 8,
  Grey = 9,
  Dark_Grey = 10,
};

enum class EFontStyle { PLAIN = 0, OUTLINE = 1, UNDERLAY = 2 };

// How glyphs are drawn. Widths and offsets are fractions of the font size.
struct FontMaterial {
  float faceDilate = 0;
  bool outline = false;
  Color outlineColor;
  float outlineWidth = 0;
  bool underlay = false;  // A shadow below the glyphs.
  Color underlayColor;
  float underlayOffsetY = 0;
  float underlayDilate = 0;
};

// One colour of the palette.
struct ColorData {
  Color _color;
  EColorStyle eColorStyle = EColorStyle::White;

  void Fields(Archive& archive);
};

// The styles of one font. Each pair holds the values at the smallest (x) and the largest (y) size.
class FontSettingsData {
 public:
  std::string Font;
  FontMaterial PresetMaterial;

  Vec2 FontSizeLimits() const { return _fontSizeLimits; }
  Vec2 OutlineWidth() const { return _outlineWidth; }
  Vec2 FaceDilate() const { return _faceDilate; }
  Vec2 PlainDilate() const { return _plainFaceDilate; }
  Vec2 UnderlayOffsetY() const { return _underlayOffsetY; }
  Vec2 UnderlayDilate() const { return _underlayDilate; }
  void Fields(Archive& archive);

 private:
  Vec2 _fontSizeLimits{30, 150};
  Vec2 _outlineWidth{0.1f, 0.5f};
  Vec2 _faceDilate{0.02f, 0.1f};
  Vec2 _plainFaceDilate{0.02f, 0.1f};
  Vec2 _underlayOffsetY{-0.5f, 1};
  Vec2 _underlayDilate{0.5f, 1};
};

// A tuning asset: the outline, shadow and weight of styled texts by font size, and their palette.
class TextSettingsDataSO {
 public:
  static constexpr float kMinOutline = 0.05f;

  const std::string& DefaultFont() const { return _defaultFont; }
  // That font's entry, else the first; null if there is none.
  const FontSettingsData* GetFontSettingsData(std::string_view fontName) const;
  // White for a style without an entry.
  Color GetColorByStyle(EColorStyle style) const;
  void UpdateFont(const FontSettingsData& settings, FontMaterial& material, EColorStyle outlineColorStyle,
                  EFontStyle fontStyle, float fontSize) const;
  // Maps p from the old range to the new. Despite the name, the result may lie outside it.
  static float ClampValues(float oldMin, float oldMax, float newMin, float newMax, float p);
  void Fields(Archive& archive);

 private:
  std::vector<FontSettingsData> _fontSettingsData;
  std::string _defaultFont;
  std::vector<ColorData> _colorsData;
};
