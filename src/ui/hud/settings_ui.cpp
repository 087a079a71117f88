/*
 * Builds the gear and its pause panel, and reports to the owner as the panel opens and closes.
 * Gear and backdrop taps both go through ToggleSettingsVisibility, while Open and Close can also
 * be called directly. All of them meet in SetOpen, which moves the node, drives the animator and
 * starts the delayed notice. Build must come before Init, since Init uses the buttons and marks
 * that Build stores.
 */
#include "ui/hud/settings_ui.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/widgets/ui_button.h"

namespace {

constexpr std::string_view kOpenSettings = "OpenSettings";
// Longer than the 0.2 s after which the Close state deactivates the menu, so the panel has gone
// before the resume is reported.
constexpr float kResumeDelay = 0.3f;
constexpr Vec2 kGearPlace{-98, -118};
constexpr float kRowPitch = 172;
// The rows begin below the score, which stays in sight beside the gear.
constexpr float kFirstRowDrop = 150;

// A button under the gear, with its name beside it.
struct MenuRow {
  // Rows hang downwards from the gear: index 0 sits at y = -118 - 150 - 172 = -440, and index 3 at
  // -118 - 150 - 688 = -956.
  MenuRow(Node& menu, int index, std::string name, std::string term, Color color, std::string_view icon)
      : root(look::Group(menu, name + "Row")
                 .Straddle(anchor::TopRight, kGearPlace.x,
                           kGearPlace.y - kFirstRowDrop - kRowPitch * float(index + 1))),
        button(look::IconButton(root, std::move(name), color, icon, 144)) {
    look::Title(root, std::move(term), 56).Pin(anchor::Right, -150, 4);
  }

  Node& AddOffMark() const { return look::Icon(button, "hud/off", 120).At(0, 5); }

  look::Widget root;
  look::Widget button;
};

}  // namespace

void SettingsUI::Build(Node& root, Node& openRoot) {
  _openRoot = openRoot;
  const look::Widget menu = look::Group(root, "Menu").Fill().Hidden();
  _touchBlocker = menu;
  look::Backdrop(menu, 0.7f);
  _blackOverlayButton = look::TapArea(menu, "Close");
  look::Title(menu, "ID_HUD_PAUSED", 120).At(0, -120);
  look::Title(menu, "ID_TAP_TO_CONTINUE", look::kBodySize).At(0, -240);

  const MenuRow haptic(menu, 0, "Vibration", "ID_HAPTIC", look::Blue, "icons/vibration");
  const MenuRow sounds(menu, 1, "Sounds", "ID_SOUNDS_TOGGLE", look::Blue, "icons/sound");
  const MenuRow more(menu, 2, "MoreSettings", "ID_SETTINGS_MORE", look::Purple, "icons/gear");
  const MenuRow quit(menu, 3, "Quit", "ID_QUIT", look::Red, "icons/home");
  _hapticButton = haptic.button;
  _hapticOff = haptic.AddOffMark();
  _soundsButton = sounds.button;
  _soundsOff = sounds.AddOffMark();
  _moreButton = more.button;
  _quitButton = quit.button;
  _quitRow = quit.root;

  // The gear hangs under the root and not the menu, so it stays visible while the menu is hidden.
  const look::Widget gear = look::IconButton(root, "Settings", look::Blue, "icons/gear")
                                .Straddle(anchor::TopRight, kGearPlace.x, kGearPlace.y);
  _settingsButton = gear;

  _animator = root.Add<Animator>();
  _animator->State("Closed");
  // The menu starts hidden, so it is activated at time 0 for its fade to be seen. The rows then
  // follow one another at steps of 0.05 s.
  _animator
      ->State("Open", clips::FadeIn(menu)
                          .Active(menu, {{0, true}})
                          .Add(clips::PopIn(haptic.root, 0.25f))
                          .Add(clips::PopIn(sounds.root, 0.25f), 0.05f)
                          .Add(clips::PopIn(more.root, 0.25f), 0.1f)
                          .Add(clips::PopIn(quit.root, 0.25f), 0.15f))
      .OnBool(kOpenSettings);
  _animator->State("Close", clips::FadeOut(menu).Active(menu, {{0, true}, {0.2f, false}}))
      .OnBool(kOpenSettings, false);
}

void SettingsUI::Init(bool exitActive, bool hapticEnabled, bool soundsEnabled,
                      std::function<void(bool)> onSettings, std::function<void(bool)> onBackToGameplay,
                      Action onHaptic, Action onSounds, Action onQuit) {
  // Listeners add up, so the old ones go first; otherwise a second Init would make one tap toggle
  // the panel twice.
  UnregisterButtons();
  _quitButton->AddListener(std::move(onQuit));
  _hapticButton->Init(std::move(onHaptic));
  _soundsButton->Init(std::move(onSounds));
  _settingsButton->AddListener([this] { ToggleSettingsVisibility(); });
  _blackOverlayButton->AddListener([this] { ToggleSettingsVisibility(); });

  // Remembered only once, because SetOpen changes the node's parent and a later reading could
  // return the open root instead.
  if (!_mainParent) _mainParent = GetNode().Parent();
  _open = false;
  _canInteract = true;
  _quitRow->SetActive(exitActive);
  _onSettings = std::move(onSettings);
  _onBackToGameplay = std::move(onBackToGameplay);
  SetHapticEnabled(hapticEnabled);
  SetSoundsEnabled(soundsEnabled);
}

// A resume notice still waiting out its delay is dropped here, so its callback does not run.
void SettingsUI::Deinit() {
  StopTasks();
  UnregisterButtons();
}

void SettingsUI::UnregisterButtons() {
  for (const auto& button : {_quitButton, _settingsButton, _blackOverlayButton}) {
    if (button) button->RemoveAllListeners();
  }
  for (const auto& button : {_hapticButton, _soundsButton}) {
    if (button) button->Deinit();
  }
}

void SettingsUI::SetHapticEnabled(bool hapticEnabled) { _hapticOff->SetActive(!hapticEnabled); }

void SettingsUI::SetSoundsEnabled(bool soundsEnabled) { _soundsOff->SetActive(!soundsEnabled); }

// The interaction flag holds back taps only; direct calls to Open and Close ignore it. Closing by
// tap also reports true to _onBackToGameplay at once, which a direct Close does not.
void SettingsUI::ToggleSettingsVisibility() {
  if (!_canInteract) return;
  if (!_open) return Open();
  Close();
  CallIfSet(_onBackToGameplay, true);
}

void SettingsUI::Open() {
  SetOpen(true);
  CallIfSet(_onBackToGameplay, false);
}

void SettingsUI::Close() { SetOpen(false); }

void SettingsUI::SetOpen(bool open) {
  // Stores the new state and compares the old one, so a repeated request neither restarts the
  // animation nor sends a second notice.
  if (std::exchange(_open, open) == open) return;
  _animator->SetBool(kOpenSettings, open);
  GetNode().SetParent(open ? _openRoot : _mainParent, Keep::Local);
  _touchBlocker->receivesInput = open;
  // Opened again at once, the panel must not be overtaken by the resume of its last closing.
  StopTasks();
  Start(NotifySettings(open));
}

// After a close at 0 s, _onSettings gets false at 0.3 s. If the panel reopens at 0.1 s, that task
// is stopped and the listener gets true again with no false between.
Task<> SettingsUI::NotifySettings(bool open) {
  co_await Seconds(open ? 0 : kResumeDelay);
  CallIfSet(_onSettings, open);
}
