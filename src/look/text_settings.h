#pragma once

#include "core/tuning/text_settings_data.h"
#include "engine/scene/component.h"

// Beside a label: gives it one of the shared text styles, with an outline and a shadow that suit its size.
class TextSettings : public Component {
 public:
  explicit TextSettings(EFontStyle fontStyle = EFontStyle::OUTLINE,
                        EColorStyle outlineColor = EColorStyle::Purple)
      : _outlineColor(outlineColor), _fontStyle(fontStyle) {}

  void SetTextStyle(EFontStyle fontStyle, EColorStyle outlineColor, Color color);
  void UpdateNewSettings();

  void OnCreated() override;
  void OnStarted() override { UpdateNewSettings(); }

 private:
  EColorStyle _outlineColor;
  EFontStyle _fontStyle;
};
