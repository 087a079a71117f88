/*
 * Paints the label on the same node from the shared style data. Start, a language change and
 * SetTextStyle all lead to UpdateNewSettings, which looks up the default font afresh.
 */
#include "look/text_settings.h"

#include "core/tuning/game_data.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"

void TextSettings::OnCreated() {
  Own(localization::LanguageChanged().Subscribe([this] { UpdateNewSettings(); }));
}

// The text colour goes straight to the label and is not kept here, so later updates leave it
// alone.
void TextSettings::SetTextStyle(EFontStyle fontStyle, EColorStyle outlineColor, Color color) {
  _fontStyle = fontStyle;
  _outlineColor = outlineColor;
  GetNode().Get<Label>()->SetColor(color);
  UpdateNewSettings();
}

void TextSettings::UpdateNewSettings() {
  const TextSettingsDataSO& styles = GameData::Get().GetTextSettingsDataSO();
  const FontSettingsData* preset = styles.GetFontSettingsData(styles.DefaultFont());
  if (!preset) return;

  Label& text = *GetNode().Get<Label>();
  // A copy, so that fitting it to this label's size leaves the shared preset unchanged.
  FontMaterial material = preset->PresetMaterial;
  styles.UpdateFont(*preset, material, _outlineColor, _fontStyle, text.Format().size);
  TextPaint& paint = text.Paint();
  paint.outlineWidth = material.outline ? material.outlineWidth : 0;
  paint.outlineColor = material.outlineColor;
  paint.shadowColor = material.underlay ? material.underlayColor : Color::Clear();
  paint.shadowOffset = {0, material.underlayOffsetY};
}
