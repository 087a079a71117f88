#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/services/system.h"
#include "engine/assets/templates.h"
#include "engine/async/reactive.h"
#include "ui/screens/screen_entry_manager.h"
#include "ui/screens/ui_transitions_manager.h"

class Camera;

namespace ZUVududo {
class MBTweenAnimation;
}

namespace UiPackage {

// The sorting orders of the layers around the screens. A screen's own override stays between the world's
// overlays and the layers above the screens.
namespace SortingOrders {
inline constexpr int WorldOverlays = -1;
inline constexpr int TutorialFade = 200;
inline constexpr int TouchBlocker = 210;
inline constexpr int TutorialHighlight = 220;
inline constexpr int Tutorial = 230;
}  // namespace SortingOrders

// Registers T::Build as the template that ShowScreen<T> loads.
template <std::derived_from<UiScreen> T>
void RegisterScreen() {
  templates::Register<T>(ScreenKey(typeid(T)));
}

// The stack of screens. They are addressed by type: "a T" is a screen of class T or of one derived from it.
// Every callback may show and close screens in its turn.
class UiSystem : public Orvalis::System, public Orvalis::IUpdatableService {
 public:
  using Entry = std::shared_ptr<UiScreenEntry>;

  static Ref<UiSystem> Instance();

  // Puts a T on top, in place of one that is there already. `init` runs only if the screen is newly made, not
  // for a preloaded or cached one. `onShown` runs when its transition has ended. Null if there is no
  // template.
  template <class T>
  static Ref<T> ShowScreen(std::function<void(T&)> init = nullptr, Action onShown = nullptr,
                           bool ignoreTransitions = false) {
    ScreenAction typedInit = [init](UiScreen& screen) { CallIfSet(init, static_cast<T&>(screen)); };
    return Instance()->Show(TypeOf<T>(), typedInit, std::move(onShown), ignoreTransitions).template As<T>();
  }
  // Makes a T now, hidden, so that showing it costs nothing.
  template <class T>
  static Ref<T> PreloadScreen() {
    return Instance()->Preload(TypeOf<T>()).template As<T>();
  }

  // With OnClose and the closing transition. `removed` runs after that, or at once if there is no such
  // screen.
  template <class T>
  static void CloseScreen(Action removed = nullptr) {
    Instance()->Close(FindStacked(TypeOf<T>()), std::move(removed));
  }
  static void CloseScreen(std::string_view key, Action removed = nullptr);
  // That very screen, whatever key it was loaded under.
  static void CloseScreen(const UiScreen& screen, Action removed = nullptr);
  // Without OnClose or a transition, in the next frame.
  template <class T>
  static void InstantCloseScreen() {
    InstantCloseScreen(FindStacked(TypeOf<T>()));
  }
  static void InstantCloseScreen(const Entry& entry);
  static void HideAllScreensOtherThanRoot();
  // Without OnClose or a transition, now; what is left on top is not focused.
  static void RemoveAllScreens(const std::function<bool(const UiScreenEntry&)>& predicate = nullptr);

  template <class T>
  static Ref<T> GetStackedUiScreen() {
    const Entry entry = FindStacked(TypeOf<T>());
    return entry ? entry->Screen.template As<T>() : nullptr;
  }
  // True for a T anywhere on the stack.
  template <class T>
  static bool IsTopScreen() {
    return FindStacked(TypeOf<T>()) != nullptr;
  }
  static Ref<UiScreen> GetTopScreen();

  // A screen has come to the top; has begun to close; has left the system.
  static Observable<Ref<UiScreen>> OnScreenActivated();
  static Observable<Ref<UiScreen>> OnScreenClosed();
  static Observable<Ref<UiScreen>> OnScreenDeleted();

  // The last call wins. Touches are also held back while a screen comes or goes, since a screen in its
  // transition lets them through to whatever lies below it.
  static void SetTouchesAvailability(bool available);
  // Between screen pixels and the world that the interface stands in.
  static Vec3 ScreenToUi(Vec3 screen);
  static Vec3 UiToScreen(Vec3 world);

  // Holds what the cameras under the interface show as it is drawn now, for as long as `holds` answers
  // true and a cover does not yet hide it: for a popup that covers most of the town, and the way from it
  // into a level, whose cover then comes over the town as it was.
  static void HoldWorldWhile(std::function<bool()> holds);

  void SetTutorialFadeVisibility(bool visible);
  void SetCameraDepth(float depth);
  void ResetCameraDepth() { SetCameraDepth(_originalDepth); }

  Node& TouchBlocker() const { return *_touchBlocker; }
  Node& TutorialUIRoot() const { return *_tutorialUIRoot; }
  ScreenEntryManager& GetScreenEntryManager() { return _screenEntryManager; }
  IconManager& GetIconManager() { return _iconManager; }
  Ref<Camera> GetCamera() const { return _uiCamera; }
  Ref<Canvas> GetCanvas() const { return _mainCanvas; }
  Ref<Canvas> GetTooltipsCanvas() const { return _tooltipCanvas; }
  // Bottom first.
  const std::vector<Entry>& Stack() const { return _uiActiveScreensEntriesStack; }
  bool IsInTransition() const { return !_transitionsManager.IsIdle(); }

  void Build(Node& root);
  void Init(Action onSystemInit) override;
  void UpdateService() override;

 private:
  struct ScreenType {
    const std::type_info& info;
    bool (*matches)(const UiScreen*);
  };
  template <class T>
  static ScreenType TypeOf() {
    return {typeid(T), [](const UiScreen* screen) { return dynamic_cast<const T*>(screen) != nullptr; }};
  }
  static Entry Find(const std::vector<Entry>& entries, ScreenType type);
  static Entry FindStacked(ScreenType type);

  Ref<UiScreen> Show(ScreenType type, const ScreenAction& init, Action onShown, bool ignoreTransitions);
  Ref<UiScreen> Preload(ScreenType type);
  Entry CreateScreen(ScreenType type);
  void Close(Entry entry, Action removed);
  void HideTopScreenIfNeeded(UiScreen& newScreen);
  void ShowTopScreenIfNeeded();
  void ActivateScreen(Entry entry, Action end);
  void DeactivateScreen(Entry entry, Action end);
  void RemoveAtOnce(Entry entry);
  void RemoveScreen(Entry entry);
  void ShowBackgroundUnder(UiScreenEntry& entry);
  void ReleaseBackground(UiScreenEntry& entry);
  void UpdateTouchBlocker();
  void UpdateMarginShade();
  void UpdateWorldHold();

  Ref<Camera> _uiCamera;
  Ref<Canvas> _mainCanvas;
  Ref<Canvas> _tooltipCanvas;
  Ref<Node> _screensParent;
  Ref<Node> _cachedScreensParent;
  Ref<UiScreenBackground> _blackAlphaBackground;
  Ref<Node> _touchBlocker;
  Ref<Node> _tutorialUIRoot;
  Ref<ZUVududo::MBTweenAnimation> _tutorialFadeAniamtion;
  Ref<Node> _tutorialFade;
  std::vector<Entry> _uiScreensPreloaded;
  std::vector<Entry> _uiActiveScreensEntriesStack;
  UITransitionsManager _transitionsManager;
  ScreenEntryManager _screenEntryManager;
  IconManager _iconManager;
  float _originalDepth = 0;
  bool _touchesAvailable = true;
  std::function<bool()> _worldHeld;
};

}  // namespace UiPackage
