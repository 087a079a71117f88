/*
 * Turns the tuning of a font into the material that draws a text at a given size and style. Most
 * tuned properties are pairs of values, and AtSize finds the value between them for the size at
 * hand by way of ClampValues. UpdateFont either sets or switches off the outline and the underlay
 * on each call, so one material can pass from style to style.
 */
#include "core/tuning/text_settings_data.h"

#include "engine/data/archive.h"

namespace {

// Sizes above the font's range count as its largest; those below it extrapolate.
float AtSize(const FontSettingsData& settings, Vec2 pair, float fontSize) {
  // With limits 30 and 150 and the pair 0.1 and 0.5, size 90 gives 0.4 * 60 / 120 + 0.1 = 0.3, and
  // size 200 counts as 150 and gives 0.5.
  const Vec2 limits = settings.FontSizeLimits();
  return TextSettingsDataSO::ClampValues(limits.x, limits.y, pair.x, pair.y, std::min(fontSize, limits.y));
}

void UpdateOutline(const FontSettingsData& settings, FontMaterial& material, Color color, float fontSize) {
  material.outline = true;
  material.outlineColor = color;
  // The floor matters for small sizes, where extrapolation goes below the pair: with the default
  // outline, size 12 gives 0.04, which is raised to 0.05.
  material.outlineWidth =
      std::max(TextSettingsDataSO::kMinOutline, AtSize(settings, settings.OutlineWidth(), fontSize));
}

void UpdateUnderlay(const FontSettingsData& settings, FontMaterial& material, Color color, float fontSize) {
  material.underlay = true;
  material.underlayColor = color;
  // The offset may change its sign within the range: the default pair gives -0.5 at size 30, 0 at
  // 70 and 1 at 150.
  material.underlayOffsetY = AtSize(settings, settings.UnderlayOffsetY(), fontSize);
  material.underlayDilate = AtSize(settings, settings.UnderlayDilate(), fontSize);
}

void DisableOutline(FontMaterial& material) {
  material.outline = false;
  material.outlineWidth = 0;
}

// Only the flag is cleared. The colour, offset and dilate keep their last values until
// UpdateUnderlay writes them again.
void DisableUnderlay(FontMaterial& material) { material.underlay = false; }

}  // namespace

void ColorData::Fields(Archive& archive) {
  archive("_color", _color);
  archive("eColorStyle", eColorStyle);
}

void FontSettingsData::Fields(Archive& archive) {
  archive("Font", Font);
  archive("_fontSizeLimits", _fontSizeLimits);
  archive("_outlineWidth", _outlineWidth);
  archive("_faceDilate", _faceDilate);
  archive("_plainFaceDilate", _plainFaceDilate);
  archive("_underlayOffsetY", _underlayOffsetY);
  archive("_underlayDilate", _underlayDilate);
}

// The result points into _fontSettingsData, so it holds only until that list changes.
const FontSettingsData* TextSettingsDataSO::GetFontSettingsData(std::string_view fontName) const {
  for (const FontSettingsData& settings : _fontSettingsData) {
    // An entry without a font name never matches, not even an empty fontName, but as the first
    // entry it can still be the fallback.
    if (!settings.Font.empty() && settings.Font == fontName) return &settings;
  }
  return _fontSettingsData.empty() ? nullptr : &_fontSettingsData.front();
}

Color TextSettingsDataSO::GetColorByStyle(EColorStyle style) const {
  // If a style is listed twice, its first entry wins.
  auto found = std::ranges::find(_colorsData, style, &ColorData::eColorStyle);
  return found == _colorsData.end() ? Color::White() : found->_color;
}

void TextSettingsDataSO::UpdateFont(const FontSettingsData& settings, FontMaterial& material,
                                    EColorStyle outlineColorStyle, EFontStyle fontStyle,
                                    float fontSize) const {
  const Color color = GetColorByStyle(outlineColorStyle);
  // UNDERLAY includes the outline: such a text gets both, in the same colour.
  const bool outlined = fontStyle == EFontStyle::OUTLINE || fontStyle == EFontStyle::UNDERLAY;
  if (outlined) {
    UpdateOutline(settings, material, color, fontSize);
  } else {
    DisableOutline(material);
  }
  if (fontStyle == EFontStyle::UNDERLAY) {
    UpdateUnderlay(settings, material, color, fontSize);
  } else {
    DisableUnderlay(material);
  }
  // Outlined and plain texts have separate weight pairs, so this must follow the same test as the
  // outline above.
  material.faceDilate = AtSize(settings, outlined ? settings.FaceDilate() : settings.PlainDilate(), fontSize);
}

float TextSettingsDataSO::ClampValues(float oldMin, float oldMax, float newMin, float newMax, float p) {
  // oldMin and oldMax must differ, since their difference is the divisor.
  return (newMax - newMin) * (p - oldMin) / (oldMax - oldMin) + newMin;
}

void TextSettingsDataSO::Fields(Archive& archive) {
  archive("_fontSettingsData", _fontSettingsData);
  archive("_defaultFont", _defaultFont);
  archive("_colorsData", _colorsData);
}
