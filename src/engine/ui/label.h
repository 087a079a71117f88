#pragma once

#include <optional>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/localization.h"

// Which side of a label's rectangle follows its text.
enum class TextFit { None, Width, Height };

// Rich text in a rectangle: given as it stands, or as a term that it keeps translated. The text is laid
// out only when it is drawn or asked about.
class Label : public Graphic {
 public:
  // What it shows now, translated and filled in.
  const std::string& GetText() const { return _text; }
  // Shows exactly this, and forgets the term.
  void SetText(std::string text);
  const std::string& Term() const { return _term; }
  // A text that is no term shows as written. Global parameters are read now, and again on activation.
  void SetTerm(std::string term);
  // A term with "{0}" in it, which then follows the language too.
  template <class... Args>
  void SetTerm(std::string term, const Args&... args) {
    ShowTerm(std::move(term), {fmt::to_string(args)...});
  }
  // Fills "{name}" in the term's text.
  void SetParameter(std::string name, std::string value);

  const TextFormat& Format() const { return _format; }
  TextFormat& EditFormat();
  // The outline and the shadow; the colour is the graphic's.
  TextPaint& Paint() { return _paint; }
  // The fitted side grows up to `limit`; beyond that the text shrinks, if its format lets it.
  void SetFit(TextFit fit, float limit = 100000);
  TextFit Fit() const { return _fit; }

  // In a box whose origin is the rectangle's bottom left corner.
  const TextLayout& Layout() const;

  void Draw(Painter& painter) const override;
  void OnCreated() override;
  void OnActivated() override { Localize(); }
  void OnRectChanged() override { Invalidate(); }

 protected:
  void UpdateLayout() override;

 private:
  void ShowTerm(std::string term, std::vector<std::string> arguments);
  void Localize();
  void Show(std::string text);
  void Invalidate();

  std::string _text;
  std::string _term;
  std::vector<std::string> _arguments;
  localization::Parameters _parameters;
  TextFormat _format;
  TextPaint _paint;
  TextFit _fit = TextFit::None;
  float _fitLimit = 0;
  mutable std::optional<TextLayout> _layout;
};
