#pragma once

#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "online/tavik/halvex_tavik.h"

class Label;
class Node;
class TextInput;

namespace Halvex::Tavik::AudioAds::Internal {

// The SDK's audio ads: where their logo stands, and whether an ad can play. It keeps what the game last
// asked for, so that the debugger can show and change it.
class OdeeoWrapper {
 public:
  enum class OdeeoAdState {
    NotInitialized = 0,
    Initialized = 1,
    Loading = 2,
    Ready = 3,
    Playing = 4,
    Closed = 5
  };

  static std::string_view StateName(OdeeoAdState state);

  static OdeeoAdState State();
  // None until the ad network has given the player an id.
  static std::optional<std::string> PlayerId();

  static int AnchorIndex();
  static void SetAnchorIndex(int index);
  static PlayOnSDK::Position LogoPosition();
  static Vec2 LogoOffset();
  static void SetLogoPosition(PlayOnSDK::Position position, Vec2 offset);
  static void SetLogoOffset(Vec2 offset) { SetLogoPosition(LogoPosition(), offset); }

  static void PlayAd();
};

}  // namespace Halvex::Tavik::AudioAds::Internal

// The SDK debugger's page for the audio ads: the logo's anchor and offset, the ad's state and player id, and
// a button that plays an ad.
class OdeeoDebugger : public Component {
 public:
  static constexpr char kTitle[] = "Audio Ads";
  static constexpr int kOrder = 0;

  static void Build(Node& page);
  void OnFrame() override;

 private:
  void Refresh();

  Ref<TextInput> _anchor;
  Ref<TextInput> _x;
  Ref<TextInput> _y;
  Ref<Label> _state;
  Ref<Label> _playerId;
};
