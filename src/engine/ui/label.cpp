/*
 * Keeps a label's text, layout and fitted side in step with its term, language and rectangle. New
 * text passes through Show, which drops the cached layout; the next reader builds it again. A
 * fitted label also asks for a layout pass, where it measures the text and resizes itself.
 */
#include "engine/ui/label.h"

#include "engine/render/painter.h"
#include "engine/scene/node.h"
#include "engine/ui/layout.h"

void Label::SetText(std::string text) {
  // With no term, a change of language or an activation leaves the text alone.
  _term.clear();
  Show(std::move(text));
}

void Label::SetTerm(std::string term) { ShowTerm(std::move(term), {}); }

void Label::SetParameter(std::string name, std::string value) {
  _parameters[std::move(name)] = std::move(value);
  Localize();
}

TextFormat& Label::EditFormat() {
  // The layout is dropped before the caller writes, so use the reference at once: writes after a
  // later Layout() call would not show.
  Invalidate();
  return _format;
}

void Label::SetFit(TextFit fit, float limit) {
  _fit = fit;
  _fitLimit = limit;
  Invalidate();
}

const TextLayout& Label::Layout() const {
  if (!_layout) _layout = render::LayOutText(_text, _format, glm::max(GetRect().Size(), Vec2(1)));
  return *_layout;
}

void Label::Draw(Painter& painter) const {
  if (_text.empty() || Alpha() <= 0) return;
  TextPaint paint = _paint;
  paint.color = GetColor();
  painter.DrawText(GetRect().LocalRect().Min(), Layout(), paint);
}

void Label::OnCreated() {
  Own(localization::LanguageChanged().Subscribe([this] { Localize(); }));
}

// Rounded up with a unit to spare, so that the text is sure to fit what was measured for it.
void Label::UpdateLayout() {
  // A layout would stretch a smaller label to its minimum again, and the two would never agree.
  const Ref<LayoutElement> element = GetNode().Get<LayoutElement>();
  const float minimum = element ? element->Get().minimum[_fit == TextFit::Width ? 0 : 1] : 0;
  // A measured 99.2 becomes 101, then is held between the minimum and the limit.
  const auto room = [&](float length) { return math::Clamp(std::ceil(length) + 1, minimum, _fitLimit); };
  if (_fit == TextFit::Width) GetRect().SetWidth(room(render::MeasureText(_text, _format).x));
  if (_fit == TextFit::Height)
    GetRect().SetHeight(room(render::MeasureText(_text, _format, GetRect().Width()).y));
}

void Label::ShowTerm(std::string term, std::vector<std::string> arguments) {
  _term = std::move(term);
  _arguments = std::move(arguments);
  _term.empty() ? Show({}) : Localize();
}

void Label::Localize() {
  if (_term.empty()) return;
  const std::string text = localization::FillArguments(localization::Translate(_term), _arguments);
  Show(localization::FillParameters(text, _parameters));
}

void Label::Show(std::string text) {
  // Unchanged text keeps its layout, so localizing again on activation costs no new one.
  if (text == _text) return;
  _text = std::move(text);
  Invalidate();
}

void Label::Invalidate() {
  _layout.reset();
  if (_fit != TextFit::None) RequestLayout();
}
