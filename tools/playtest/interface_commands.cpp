#include "playtest/interface_commands.h"

#include "core/services/service_locator.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "playtest/commands.h"
#include "playtest/playtest.h"
#include "ui/loading/reloading_view.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_overlay.h"
#include "ui/tutorials/tutorial_sequence.h"
#include "ui/tutorials/tutorial_system.h"
#include "ui/tutorials/tutorial_templates.h"

namespace {

using UiPackage::UiSystem;

// As a player would, a tap waits a moment for its button to arrive and come to rest.
constexpr double kTapPatience = 3;

bool IsVisible(const UiElement& element) {
  const Ref<Canvas> canvas = element.GetNode().GetInParents<Canvas>();
  if (!element.IsLive() || !canvas || !canvas->IsShown()) return false;
  for (Ref<Node> node = element.GetNode(); node; node = node->Parent()) {
    if (const Ref<CanvasGroup> group = node->Get<CanvasGroup>(); group && group->alpha <= 0.01f) return false;
  }
  return element.GetRect().ScreenRect().Overlaps(Rect::FromCorners({}, display::Size()));
}

template <class T>
std::vector<Ref<T>> FindVisible() {
  ui::UpdateLayout();
  std::vector<Ref<T>> elements = scenes::FindAll<T>();
  std::erase_if(elements, [](const Ref<T>& element) { return !IsVisible(*element); });
  return elements;
}

// From its screen down, if it is on one.
std::string PathOf(const Node& node) {
  const Ref<UiPackage::UiScreen> screen = node.GetInParents<UiPackage::UiScreen>();
  const Ref<Node> above = screen ? screen->GetNode().Parent() : nullptr;
  return node.Path().substr(above ? above->Path().size() + 1 : 0);
}

// "Shop/Buy" names any Buy below a Shop. A node's own name may hold a slash, as a template's key does, so
// the name is taken apart from its end by the names of the nodes themselves.
bool IsNamed(const Node& node, std::string_view name) {
  const std::string_view own = node.Name();
  if (name == own) return true;
  if (name.size() <= own.size() + 1 || !name.ends_with(own) || name[name.size() - own.size() - 1] != '/')
    return false;
  const std::string_view above = name.substr(0, name.size() - own.size() - 1);
  for (Ref<Node> parent = node.Parent(); parent; parent = parent->Parent()) {
    if (IsNamed(*parent, above)) return true;
  }
  return false;
}

Vec2 Middle(const PushButton& button) { return button.GetRect().ScreenRect().Center(); }

bool IsReachable(const PushButton& button) {
  return ui::PressReceiver(ui::HitTest(Middle(button))).Get() == &button.GetNode();
}

Json Fractions(const UiElement& element) {
  const Rect rect = element.GetRect().ScreenRect();
  const Vec4 parts = Vec4(rect.Min(), rect.Size()) / Vec4(display::Size(), display::Size());
  Json list = Json::Array();
  for (int i = 0; i < 4; ++i) list.Add(std::round(double(parts[i]) * 1000) / 1000);
  return list;
}

// The button, if one of that name can be reached; else why not.
std::variant<Ref<PushButton>, std::string> FindButton(std::string_view name) {
  std::string obstacle = "no such button is visible";
  for (const Ref<PushButton>& button : FindVisible<PushButton>()) {
    if (!IsNamed(button->GetNode(), name)) continue;
    if (IsReachable(*button)) return button;
    const Ref<Node> hit = ui::HitTest(Middle(*button));
    obstacle = hit ? PathOf(*hit) + " would take the touch" : "its input is off";
  }
  return obstacle;
}

// Where the camera shows the middle of a collider, if it is on the screen and nothing of the interface lies
// over it.
std::optional<Vec2> TouchableAt(const Camera& camera, const Collider& collider) {
  if (!collider.IsLive()) return std::nullopt;
  const Vec3 screen = camera.WorldToScreen(collider.GetNode().TransformPoint(collider.Center()));
  const Vec2 place(screen);
  if (screen.z <= 0 || !Rect::FromCorners({}, display::Size()).Contains(place) || ui::HitTest(place))
    return std::nullopt;
  return place;
}

// A thing in the world that takes taps, such as the balloons over the town: where the main camera shows the
// middle of its collider, if nothing of the interface lies over it.
std::optional<Vec2> FindWorldObject(std::string_view name) {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return std::nullopt;
  for (const Ref<Collider>& collider : scenes::FindAll<Collider>()) {
    if (!IsNamed(collider->GetNode(), name)) continue;
    if (const std::optional<Vec2> place = TouchableAt(*camera, *collider)) return place;
  }
  return std::nullopt;
}

void Tap(Playtest& playtest, const std::string& name) {
  std::optional<Vec2> lastPlace;
  for (const double deadline = frame::RealTime() + kTapPatience;; playtest.Step()) {
    const auto found = FindButton(name);
    const bool outOfTime = frame::RealTime() >= deadline;
    // Such a thing may drift, so it is touched where it is.
    if (const std::optional<Vec2> object = found.index() == 1 ? FindWorldObject(name) : std::nullopt) {
      return playtest.Touch(*object);
    } else if (const auto* button = std::get_if<Ref<PushButton>>(&found)) {
      const Vec2 place = Middle(**button);
      if (outOfTime || (lastPlace && glm::distance(*lastPlace, place) < 1)) return playtest.Touch(place);
      lastPlace = place;
    } else if (outOfTime) {
      throw CommandError(std::get<std::string>(found));
    }
  }
}

std::vector<UiSystem::Entry> Stack() {
  const Ref<UiSystem> system = Orvalis::ServiceLocator::TryGetService<UiSystem>();
  return system ? system->Stack() : std::vector<UiSystem::Entry>();
}

bool IsStacked(const std::string& key) {
  return std::ranges::count(Stack(), key, &UiPackage::UiScreenEntry::UIScreenName) > 0;
}

bool IsSettled() {
  const Ref<UiSystem> system = Orvalis::ServiceLocator::TryGetService<UiSystem>();
  return system && !system->IsInTransition();
}

// The things of the world that a tap would reach, and where they show, in fractions of the screen.
Json DescribeWorld() {
  Json world = Json::Array();
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return world;
  ui::UpdateLayout();
  for (const Ref<Collider>& collider : scenes::FindAll<Collider>()) {
    const std::optional<Vec2> place = TouchableAt(*camera, *collider);
    if (!place) continue;
    const Vec2 at = *place / Vec2(display::Size());
    world.Add(Json::Object({{"name", std::string(collider->GetNode().Name())},
                            {"at", Json::Array({std::round(double(at.x) * 1000) / 1000,
                                                std::round(double(at.y) * 1000) / 1000})}}));
  }
  return world;
}

void Describe(Json& state) {
  Json screens = Json::Array();
  for (const UiSystem::Entry& entry : Stack()) screens.Add(entry->UIScreenName);
  Json buttons = Json::Array();
  for (const Ref<PushButton>& button : FindVisible<PushButton>()) {
    buttons.Add(Json::Object({{"name", button->GetNode().Name()},
                              {"path", PathOf(button->GetNode())},
                              {"rect", Fractions(*button)},
                              {"reachable", IsReachable(*button)}}));
  }
  Json texts = Json::Array();
  for (const Ref<Label>& label : FindVisible<Label>()) {
    if (label->GetText().empty()) continue;
    texts.Add(Json::Object(
        {{"text", label->GetText()}, {"rect", Fractions(*label)}, {"clipped", !label->Layout().fits}}));
  }
  state.Set("screens", screens);
  state.Set("buttons", buttons);
  state.Set("texts", texts);
  state.Set("world", DescribeWorld());
}

// Where a tutorial's hand points, in fractions of the screen: the middle of the thing that it shows, which
// the hand's template spans. Null while no hand shows.
Json HandPointsAt() {
  ui::UpdateLayout();
  for (const Ref<TutorialTemplate>& shown : scenes::FindAll<TutorialTemplate>()) {
    Node& node = shown->GetNode();
    if (!shown->IsLive() || node.Name() != tutorial_templates::kPointHand) continue;
    const Vec2 at = UiRect::Of(node).ScreenRect().Center() / Vec2(display::Size());
    return Json::Array({std::round(double(at.x) * 1000) / 1000, std::round(double(at.y) * 1000) / 1000});
  }
  return Json();
}

// What a tutorial has put over the game: the running sequence and action, the fade, the touch blocker and
// where its hand points.
void DescribeTutorial(Json& state) {
  const Ref<UiSystem> system = Orvalis::ServiceLocator::TryGetService<UiSystem>();
  const Ref<TutorialSystem> tutorials = Orvalis::ServiceLocator::TryGetService<TutorialSystem>();
  if (!system || !tutorials) return;
  const TutorialSequence* sequence = tutorials->ActiveTutorialSequence().Value();
  const TutorialActionDefinition* action = tutorials->ActiveTutorialAction().Value();
  const Ref<Node> fade = system->GetNode().FindDescendant("TutorialFade");
  state.Set("tutorial", Json::Object({{"sequence", sequence ? Json(sequence->TutorialID()) : Json()},
                                      {"action", action ? Json(action->actionID) : Json()},
                                      {"fade", fade && fade->GetInChildren<CanvasGroup>() &&
                                                   fade->GetInChildren<CanvasGroup>()->alpha > 0.01f},
                                      {"touchBlocker", system->TouchBlocker().IsActive()},
                                      {"pointsAt", HandPointsAt()}}));
}

}  // namespace

std::optional<std::string> RunningTutorial() {
  const Ref<TutorialSystem> tutorials = Orvalis::ServiceLocator::TryGetService<TutorialSystem>();
  const TutorialSequence* sequence = tutorials ? tutorials->ActiveTutorialSequence().Value() : nullptr;
  if (!sequence) return std::nullopt;
  return sequence->TutorialID();
}

std::vector<ReachableButton> ReachableButtons() {
  std::vector<ReachableButton> reachable;
  const Rect screen = Rect::FromCorners({}, display::Size());
  for (const Ref<PushButton>& button : FindVisible<PushButton>()) {
    // A finger touches only the screen, and a panel that slides away takes its buttons' middles off it,
    // where nothing that covers the screen covers them.
    if (IsReachable(*button) && screen.Contains(Middle(*button)))
      reachable.push_back({PathOf(button->GetNode()), Middle(*button)});
  }
  return reachable;
}

std::string TopScreen() {
  const std::vector<UiSystem::Entry> stack = Stack();
  if (stack.empty() || !IsSettled() || ReloadingView::IsCovering()) return {};
  return stack.back()->UIScreenName;
}

void TapButton(Playtest& playtest, const std::string& name) { Tap(playtest, name); }

void AddInterfaceCommands(Playtest& playtest) {
  playtest.AddCommand("tap", [&](Arguments& arguments, Json&) { Tap(playtest, arguments.Rest()); });
  playtest.AddCondition("screen", [](Arguments& arguments) {
    return [key = arguments.Word()] { return IsStacked(key) && IsSettled() && !ReloadingView::IsCovering(); };
  });
  playtest.AddCondition("gone", [](Arguments& arguments) {
    return [key = arguments.Word()] { return !IsStacked(key) && IsSettled(); };
  });
  playtest.AddCondition("button", [](Arguments& arguments) {
    return [name = arguments.Rest()] { return FindButton(name).index() == 0; };
  });
  playtest.AddCondition("text", [](Arguments& arguments) {
    return [text = arguments.Rest()] {
      return std::ranges::any_of(FindVisible<Label>(),
                                 [&](const Ref<Label>& label) { return label->GetText() == text; });
    };
  });
  playtest.AddState(Describe);
  playtest.AddState(DescribeTutorial);
}
