#include "debug/debug_panel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "debug/system_pages.h"
#include "engine/engine.h"
#include "engine/system/clipboard.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "look/kit.h"

// View

namespace {

constexpr float kCameraDepth = 1500;
constexpr Vec2 kCardSize{1000, 1740};
constexpr float kRowWidth = 900;
constexpr float kRowHeight = 150;
// Low enough that the general pages fit without scrolling; the features' follow them.
constexpr float kCategoryHeight = 80;
constexpr float kFieldWidth = 340;
constexpr float kToggleWidth = 240;
constexpr float kPasteWidth = 110;
constexpr size_t kShownCharacters = 24;
// Up to this long, a text that does not fit its field shows itself over two lines instead.
constexpr size_t kReadableBytes = 40;

// The trigger in a corner of the screen, and the panel that it opens: a list of categories, and the options
// of the category chosen.
class DebugPanelView : public Component {
 public:
  void Build(Node& root) {
    const look::Widget canvas = look::OverlayCanvas(root, kCameraDepth);
    const look::Widget trigger =
        look::Button(canvas, "DebugTrigger", look::Night, "DBG").Size(150, 96).Pin(anchor::TopLeft, 12, -12);
    trigger.OnClick([this] { Open(); });
    _trigger = &trigger.GetNode();
    const look::Widget panel = look::Group(canvas, "DebugPanel").Fill();
    _panel = &panel.GetNode();
    look::Backdrop(panel, 0.6f);
    const look::Widget card = look::Card(panel, kCardSize, look::Cream);
    const look::Widget header = look::Group(card, "Header", {kCardSize.x, 150}).Pin(anchor::Top);
    const look::Widget back =
        look::Button(header, "Back", look::Blue, "<").Size(130, 110).Pin(anchor::Left, 24);
    back.OnClick([this] { ShowCategories(); });
    _back = &back.GetNode();
    _title = &look::Text(header, "", look::kHeadingSize).Width(kCardSize.x - 340).As<Label>();
    look::CloseButton(header).Pin(anchor::Right, -24).OnClick([this] { Close(); });
    const look::ScrollParts list = look::ScrollList(card, {kRowWidth + 40, kCardSize.y - 180}, 10);
    list.view.Pin(anchor::Bottom, 0, 20);
    _listContent = &list.content.GetNode();
    _scroll = &list.view.As<ScrollView>();
    _panel->SetActive(false);
    Refresh();
  }

  // The panel lasts as long as the game, and the town comes and goes.
  void OnCreated() override { Own(SRDebugerPanel::AddCityPages()); }

  void OnActivated() override {
    OwnWhileActive(DebugPanel::Instance().Changed().Subscribe([this] { _dirty = true; }));
  }

  void OnFrame() override {
    // The list keeps its place over a rebuild, once its new rows are laid out.
    if (const std::optional<Vec2> offset = std::exchange(_restoreOffset, std::nullopt))
      _scroll->SetOffset(glm::min(*offset, _scroll->MaxOffset()));
    if (std::exchange(_dirty, false)) Refresh();
  }

 private:
  void Refresh() {
    const bool enabled = DebugPanel::Instance().IsTriggerEnabled();
    _trigger->SetActive(enabled);
    if (!enabled) {
      _panel->SetActive(false);
      return;
    }
    if (_panel->IsActiveSelf()) Rebuild();
  }

  void Open() {
    if (!DebugPanel::Instance().IsTriggerEnabled()) return;
    _panel->SetActive(true);
    ShowCategories();
  }

  void Close() { _panel->SetActive(false); }

  void ShowCategories() { ShowCategory(""); }

  // Another list starts at its top.
  void ShowCategory(std::string category) {
    _category = std::move(category);
    _scroll->StopMovement();
    _scroll->ScrollToTop();
    Rebuild();
  }

  // Read again from the pages, after any change.
  void Rebuild() {
    _restoreOffset = _scroll->Offset();
    // Gone from the layout now, though destroyed only at the end of the frame.
    for (const Ref<Node>& row : _listContent->Children()) {
      row->SetActive(false);
      row->Destroy();
    }
    _back->SetActive(!_category.empty());
    _title->SetText(_category.empty() ? "Debug调试" : _category);
    if (_category.empty()) {
      for (const std::string& category : DebugPanel::Instance().Categories()) AddCategoryRow(category);
      return;
    }
    for (DebugOption& option : DebugPanel::Instance().OptionsOf(_category)) AddOptionRow(std::move(option));
  }

  // The row's name has no blank at its ends, so that it can be named as it reads.
  void AddCategoryRow(const std::string& category) {
    const size_t first = category.find_first_not_of(' ');
    const std::string name = first == std::string::npos
                                 ? category
                                 : category.substr(first, category.find_last_not_of(' ') - first + 1);
    look::Button(*_listContent, name, look::Purple, category)
        .Size(kRowWidth, kCategoryHeight)
        .OnClick([this, category] { ShowCategory(category); });
  }

  void AddOptionRow(DebugOption option) {
    if (option.kind == DebugOption::Kind::Button) {
      const auto press = option.press;
      look::Button(*_listContent, option.label, look::Green, option.label)
          .Size(kRowWidth, kRowHeight)
          .OnClick([this, press] { Run(press); });
      return;
    }
    const look::Widget row = look::Well(*_listContent, {kRowWidth, kRowHeight}).Named("Row");
    const look::Widget names = look::Column(row, 0).Pin(anchor::Left, 28);
    const float labelWidth = kRowWidth - ControlWidth(option) - 80;
    // A long name shrinks rather than run under the control beside it.
    look::Text(names, option.label, look::kCaptionSize).Width(labelWidth).As<Label>().EditFormat().minSize =
        look::kMinTextSize;
    if (option.range)
      look::Text(names,
                 fmt::format("{} – {}", NumberText(option.range->first), NumberText(option.range->second)),
                 look::kMinTextSize, look::Brown);
    const std::string value = option.read ? option.read() : "";
    if (option.IsReadOnly()) {
      look::Text(row, value, look::kCaptionSize, look::Brown)
          .Width(ControlWidth(option))
          .Pin(anchor::Right, -28)
          .As<Label>()
          .EditFormat()
          .minSize = look::kMinTextSize;
      return;
    }
    const auto write = option.write;
    switch (option.kind) {
      case DebugOption::Kind::Truth: {
        const bool on = value == "True";
        look::Button(row, option.label, on ? look::Green : look::Grey, on ? "True" : "False")
            .Size(kToggleWidth, 120)
            .Pin(anchor::Right, -20)
            .OnClick([this, write, on] { Run([write, on] { write(on ? "False" : "True"); }); });
        return;
      }
      case DebugOption::Kind::Choice: {
        const std::vector<std::string> choices = option.choices;
        look::Button(row, option.label, look::Blue, value)
            .Size(kFieldWidth, 120)
            .Pin(anchor::Right, -20)
            .OnClick([this, write, choices, value] {
              const auto at = std::ranges::find(choices, value);
              const size_t next = at == choices.end() ? 0 : size_t(at - choices.begin() + 1) % choices.size();
              if (!choices.empty()) Run([write, next, choices] { write(choices[next]); });
            });
        return;
      }
      default: AddField(row, option, value); return;
    }
  }

  // Whole numbers in full, however large.
  static std::string NumberText(double number) {
    return number == std::trunc(number) && std::abs(number) < 1e15 ? fmt::format("{}", int64_t(number))
                                                                   : fmt::format("{:g}", number);
  }

  // What stands right of a value's name: a switch, a field (with the clipboard's button for a text), or the
  // value itself when it can only be read.
  static float ControlWidth(const DebugOption& option) {
    if (option.IsReadOnly()) return (kRowWidth - 80) / 2;
    switch (option.kind) {
      case DebugOption::Kind::Truth: return kToggleWidth;
      case DebugOption::Kind::Text: return kFieldWidth + kPasteWidth + 10;
      default: return kFieldWidth;
    }
  }

  // A text too long for its field shows only its length; a text's row can take the clipboard too.
  void AddField(look::Widget row, const DebugOption& option, const std::string& value) {
    const auto write = option.write;
    const bool isText = option.kind == DebugOption::Kind::Text;
    if (isText) {
      look::IconButton(row, option.label + "Paste", look::Blue, "emoji:📋", kPasteWidth)
          .Pin(anchor::Right, -(kFieldWidth + 30))
          .OnClick([this, write] { Run([write] { write(clipboard::Text()); }); });
    }
    if (isText && value.size() > kShownCharacters) {
      // A message, such as an error, is read where it stands; a whole save shows only its length.
      const bool readable = value.size() <= kReadableBytes && value.find('\n') == std::string::npos;
      const look::Widget shown =
          look::Text(row, readable ? value : fmt::format("{} characters字符", value.size()),
                     look::kCaptionSize, look::Brown)
              .Size(kFieldWidth, kRowHeight - 20)
              .Pin(anchor::Right, -20);
      Label& label = shown.As<Label>();
      label.EditFormat().wrap = readable;
      label.EditFormat().minSize = look::kMinTextSize;
      return;
    }
    const look::Widget field = look::TextField(row, option.label, "", kFieldWidth).Pin(anchor::Right, -20);
    TextInput& input = field.As<TextInput>();
    input.maxCharacters = int(kShownCharacters);
    input.SetText(value);
    OwnWhileActive(input.EditEnded.Subscribe([this, write, value](const std::string& text) {
      if (text != value) Run([write, text] { write(text); });
    }));
  }

  // A press or an edit may change anything the panel shows, or the pages themselves.
  void Run(const std::function<void()>& action) {
    CallIfSet(action);
    _dirty = true;
  }

  Node* _trigger = nullptr;
  Node* _panel = nullptr;
  Node* _back = nullptr;
  Label* _title = nullptr;
  Node* _listContent = nullptr;
  ScrollView* _scroll = nullptr;
  std::optional<Vec2> _restoreOffset;
  std::string _category;
  bool _dirty = false;
};

}  // namespace

void BuildDebugPanelView(Node& root) { root.Add<DebugPanelView>().Build(root); }

bool IsDebugPanelNode(const Node& node) { return node.GetInParents<DebugPanelView>() != nullptr; }
