/*
 * Passes the game's wishes for the audio ad logo to the SDK and offers a debug page to inspect and
 * change them. The setters store the value globally and then send the request, and the getters
 * answer from that store without asking the SDK. The ad's state and the player id take the other
 * way: they are read from the SDK at each call. The page's fields write through the same setters,
 * while its two info lines are refreshed every frame.
 */
#include "online/tavik/audio_ads.h"

#include <charconv>

#include "engine/base/global.h"
#include "engine/data/json.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "look/kit.h"
#include "online/tavik/tavik_sdk.h"

namespace Halvex::Tavik::AudioAds::Internal {

namespace {

// Holds what was last asked for, starting at anchor 0, top left and no offset; nothing is sent
// until a setter runs.
struct LogoPlace {
  int anchorIndex = 0;
  PlayOnSDK::Position position = PlayOnSDK::Position::TopLeft;
  Vec2 offset{0};
};

LogoPlace& Place() { return Global<LogoPlace>(); }

}  // namespace

std::string_view OdeeoWrapper::StateName(OdeeoAdState state) {
  // Indexed by the enumerator's value, so the names must stay in the enum's order and grow with
  // it.
  static constexpr std::string_view kNames[] = {"NotInitialized", "Initialized", "Loading",
                                                "Ready",          "Playing",     "Closed"};
  return kNames[size_t(state)];
}

OdeeoWrapper::OdeeoAdState OdeeoWrapper::State() {
  const int state = TavikSdk::Get().AudioAdState();
  // The SDK's number is checked before the cast, which keeps StateName inside its table: 3 becomes
  // Ready, while -1 or 6 becomes NotInitialized.
  return state >= 0 && state <= int(OdeeoAdState::Closed) ? OdeeoAdState(state)
                                                          : OdeeoAdState::NotInitialized;
}

std::optional<std::string> OdeeoWrapper::PlayerId() {
  std::string id = TavikSdk::Get().AudioAdPlayerId();
  if (id.empty()) return std::nullopt;
  return id;
}

int OdeeoWrapper::AnchorIndex() { return Place().anchorIndex; }

void OdeeoWrapper::SetAnchorIndex(int index) {
  Place().anchorIndex = index;
  TavikSdk::Get().Request("SetAudioAdAnchor", Json::Array({index}));
}

PlayOnSDK::Position OdeeoWrapper::LogoPosition() { return Place().position; }
Vec2 OdeeoWrapper::LogoOffset() { return Place().offset; }

void OdeeoWrapper::SetLogoPosition(PlayOnSDK::Position position, Vec2 offset) {
  Place().position = position;
  Place().offset = offset;
  // Position and offset travel in one request, so changing the offset alone sends the stored
  // position again.
  TavikSdk::Get().Request("SetAudioAdPosition", Json::Array({int(position), offset.x, offset.y}));
}

void OdeeoWrapper::PlayAd() { TavikSdk::Get().Request("ShowAudioAd", {}); }

}  // namespace Halvex::Tavik::AudioAds::Internal

namespace {

using Halvex::Tavik::AudioAds::Internal::OdeeoWrapper;

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must use up the whole text: "-12" gives -12, while "12a", "1.5", " 5", an empty text
  // and a number too large for an int give none.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// A caption and its field on one line. The field takes only whole numbers: anything else puts back what it
// held.
Ref<TextInput> NumberField(Node& page, std::string name, const std::string& caption,
                           std::function<int()> current, std::function<void(int)> accept) {
  const look::Widget row = look::Row(page, 24);
  look::Text(row, caption, 40).Size(300, 80).Align(anchor::Left);
  TextInput& input = look::TextField(row, std::move(name), "", 320).As<TextInput>();
  input.SetText(std::to_string(current()));
  // The field owns the subscription, so the handler cannot outlive the input it holds by
  // reference.
  input.Own(input.EditEnded.Subscribe([&input, current, accept](const std::string& text) {
    if (const std::optional<int> value = WholeNumber(text)) accept(*value);
    // Runs for accepted input too, so the field shows the stored value in its plain form: "007"
    // becomes "7".
    input.SetText(std::to_string(current()));
  }));
  return input;
}

Ref<Label> InfoLine(Node& page, const std::string& caption) {
  const look::Widget row = look::Row(page, 24);
  look::Text(row, caption, 40).Size(300, 70).Align(anchor::Left);
  // The blank text is a placeholder until Refresh fills it.
  return look::Text(row, " ", 40, look::Purple).Size(320, 70).Align(anchor::Left);
}

}  // namespace

void OdeeoDebugger::Build(Node& page) {
  OdeeoDebugger& debugger = page.Add<OdeeoDebugger>();
  debugger._anchor =
      NumberField(page, "Anchor", "Anchor Index", OdeeoWrapper::AnchorIndex, OdeeoWrapper::SetAnchorIndex);
  // The field shows the offset cut to a whole number, 12.7 as 12. Each axis passes the other's
  // stored value along, so editing one leaves the other untouched.
  debugger._x = NumberField(
      page, "X", "X", [] { return int(OdeeoWrapper::LogoOffset().x); },
      [](int x) { OdeeoWrapper::SetLogoOffset({float(x), OdeeoWrapper::LogoOffset().y}); });
  debugger._y = NumberField(
      page, "Y", "Y", [] { return int(OdeeoWrapper::LogoOffset().y); },
      [](int y) { OdeeoWrapper::SetLogoOffset({OdeeoWrapper::LogoOffset().x, float(y)}); });
  debugger._state = InfoLine(page, "State");
  debugger._playerId = InfoLine(page, "PlayerId");
  look::Button(page, "Show", look::Green, "Show").OnClick([] { OdeeoWrapper::PlayAd(); });
  // Fills the info lines at once instead of leaving them blank until the first frame.
  debugger.Refresh();
}

// Polls, so a change of state or a late player id shows up on its own. The number fields are left
// alone, which keeps text being typed from being overwritten.
void OdeeoDebugger::OnFrame() { Refresh(); }

void OdeeoDebugger::Refresh() {
  _state->SetText(std::string(OdeeoWrapper::StateName(OdeeoWrapper::State())));
  _playerId->SetText(OdeeoWrapper::PlayerId().value_or("No user id yet"));
}
