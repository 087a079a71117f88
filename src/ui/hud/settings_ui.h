#pragma once

#include <functional>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class Animator;
class CanvasGroup;
class Image;
class PushButton;
namespace UiPackage {
class UiButton;
}

// The HUD's gear, and the panel that it opens over the paused level: vibration, sounds and quit.
class SettingsUI : public Component {
 public:
  // `root` fills the screen. While open it hangs under `openRoot`, above the rest of the HUD.
  void Build(Node& root, Node& openRoot);
  void Init(bool exitActive, bool hapticEnabled, bool soundsEnabled, std::function<void(bool)> onSettings,
            std::function<void(bool)> onBackToGameplay, Action onHaptic, Action onSounds, Action onQuit);
  void Deinit();

  // The row that leads on to the game's settings; the HUD binds it.
  Node& MoreButton() const { return *_moreButton; }

  void SetHapticEnabled(bool hapticEnabled);
  void SetSoundsEnabled(bool soundsEnabled);
  void ToggleSettingsVisibility();
  void Open();
  void Close();
  void EnableInteraction() { _canInteract = true; }
  void DisableInteraction() { _canInteract = false; }

 private:
  void UnregisterButtons();
  void SetOpen(bool open);
  Task<> NotifySettings(bool open);

  Ref<Animator> _animator;
  Ref<PushButton> _quitButton;
  // The two switches keep the double-tap guard, so that a quick second tap does not flip them back.
  Ref<UiPackage::UiButton> _hapticButton;
  Ref<UiPackage::UiButton> _soundsButton;
  Ref<PushButton> _settingsButton;
  Ref<PushButton> _blackOverlayButton;
  Ref<Node> _moreButton;
  Ref<Node> _quitRow;
  Ref<Node> _hapticOff;
  Ref<Node> _soundsOff;
  Ref<Node> _openRoot;
  Ref<Node> _mainParent;
  Ref<CanvasGroup> _touchBlocker;
  bool _open = false;
  bool _canInteract = false;
  std::function<void(bool)> _onSettings;
  std::function<void(bool)> _onBackToGameplay;
};
