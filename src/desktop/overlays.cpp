/*
 * Builds the popups that stand in for ads, notices and the debug screen, all from one Overlay
 * component. Open creates the node, lets the caller's content function fill the card, and keeps
 * the node across scene changes. The content decides how the overlay can end: DismissWith ties it
 * to a button, PlayOn to a filling bar. Both ways lead to End, which destroys the node and reports
 * back.
 */
#include "desktop/overlays.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "look/kit.h"

namespace desktop {
namespace {

constexpr float kCameraDepth = 1000;
// The SDK's debugger opens from the game's debug panel, and so stands over it.
constexpr float kDebuggerCameraDepth = 2000;
constexpr float kAdSeconds = 2;

// A card over a backdrop. It ends once: dismissed by the player, or played to its end. Unless it asks for
// keys, none reaches the game while it shows.
class Overlay : public Component {
 public:
  using OnEnded = std::function<void(bool playedToEnd)>;
  using Content = std::function<void(Overlay&, const look::PopupParts&)>;

  static void Open(std::string name, const std::string& titleTerm, OnEnded onEnded, const Content& content,
                   float cameraDepth = kCameraDepth) {
    Node& node = Node::Create(std::move(name), [&](Node& root) {
      Overlay& overlay = root.Add<Overlay>();
      overlay._onEnded = std::move(onEnded);
      const look::Widget canvas = look::OverlayCanvas(root, cameraDepth);
      look::Backdrop(canvas, 0.9f);
      content(overlay, look::PopupWindow(canvas, titleTerm, look::Blue));
    });
    scenes::KeepAcrossScenes(node);
  }

  // A dismissal reports false; a bar that fills reports true.
  void DismissWith(look::Widget button) {
    button.OnClick([this] { End(false); });
  }
  // Ends the overlay when the bar has filled.
  void PlayOn(const look::ProgressParts& bar) {
    _progress = bar.fill;
    _progress->SetFillAmount(0);
  }

  // For an overlay with text fields, which read the keys themselves.
  void TakeKeys() { _takesKeys = true; }

  void OnActivated() override {
    // The flag is read on activation, so TakeKeys belongs in the content function; a later call
    // would not lift a block that is already in place.
    if (!_takesKeys) OwnWhileActive(input::BlockKeys());
  }

  void OnFrame() override {
    // Without a bar there is no clock, and the overlay stays until a button ends it.
    if (!_progress) return;
    _elapsed += frame::RealDelta();
    // With a length of 2 seconds, 0.5 seconds elapsed fill a quarter of the bar.
    _progress->SetFillAmount(_elapsed / kAdSeconds);
    if (_elapsed >= kAdSeconds) End(true);
  }

 private:
  void End(bool playedToEnd) {
    GetNode().Destroy();
    // The callback is moved out before it runs, so a second End finds it empty and reports
    // nothing, say when the button is pressed as the bar fills.
    CallIfSet(std::exchange(_onEnded, nullptr), playedToEnd);
  }

  OnEnded _onEnded;
  Ref<Image> _progress;
  float _elapsed = 0;
  bool _takesKeys = false;
};

}  // namespace

void ShowVideo(std::function<void(bool watched)> onEnded) {
  Overlay::Open("Video", "ID_SDK_VIDEO_TITLE", std::move(onEnded),
                [](Overlay& overlay, const look::PopupParts& popup) {
                  look::Rays(look::Icon(popup.body, "icons/gift", 280), 480);
                  look::Paragraph(popup.body, "ID_SDK_VIDEO_TEXT");
                  overlay.PlayOn(look::ProgressBar(popup.body));
                  overlay.DismissWith(look::Button(popup.footer, "Cancel", look::Red, "ID_CANCEL"));
                  popup.close.Hidden();
                });
}

void ShowInterstitial(std::function<void()> onEnded) {
  Overlay::Open(
      "Interstitial", "ID_SDK_INTERSTITIAL_TITLE", [onEnded](bool) { onEnded(); },
      [](Overlay& overlay, const look::PopupParts& popup) {
        look::Icon(popup.body, "icons/video", 240);
        look::Paragraph(popup.body, "ID_SDK_INTERSTITIAL_TEXT");
        overlay.PlayOn(look::ProgressBar(popup.body));
        overlay.DismissWith(popup.close);
      });
}

void ShowNotice(const std::string& titleTerm, const std::string& textTerm, std::function<void()> onClosed) {
  Overlay::Open(
      "Notice", titleTerm, [onClosed](bool) { CallIfSet(onClosed); },
      [&](Overlay& overlay, const look::PopupParts& popup) {
        look::Paragraph(popup.body, textTerm);
        overlay.DismissWith(look::Button(popup.footer, "Ok", look::Green, "ID_OK"));
        popup.close.Hidden();
      });
}

void ShowDebugger(const std::vector<TavikSdk::DebugPage>& pages) {
  Overlay::Open(
      "SdkDebugger", "ID_SDK_DEBUGGER_TITLE", {},
      [&](Overlay& overlay, const look::PopupParts& popup) {
        overlay.TakeKeys();
        for (const TavikSdk::DebugPage& page : pages) {
          look::Heading(popup.body, page.title);
          page.build(look::Column(popup.body, 20).Named(page.title));
        }
        overlay.DismissWith(popup.close);
      },
      kDebuggerCameraDepth);
}

}  // namespace desktop
