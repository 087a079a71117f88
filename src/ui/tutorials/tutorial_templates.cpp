/*
 * Builds the tutorial templates in code and registers a builder under each key. Each builder
 * starts from TutorialTemplateContent, which prepares the root, gives it the animator that
 * TutorialTemplate shows and hides it with, and returns the "Content" group that bubbles, hands
 * and popups go into. Pieces that must follow something on screen get a component that moves them
 * late in each frame. The introduction popups share one builder and come from the PresentedKinds
 * table, with keys made by PopupKeyOf.
 */
#include "ui/tutorials/tutorial_templates.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/tutorials/tutorial_observers.h"
#include "ui/tutorials/tutorial_overlay.h"
#include "ui/tutorials/tutorial_sequence.h"

namespace {

using namespace tutorial_templates;

constexpr float kBubbleTextWidth = 700;
constexpr float kHandSize = 170;

// `tail` names the edge or corner of the bubble that carries its tail: a bubble with its tail at
// the top points up at something above it.
look::Widget Bubble(Node& parent, std::string term, Vec2 tail) {
  const look::Widget bubble = look::Bubble(parent, tail);
  look::Paragraph(bubble, std::move(term), kBubbleTextWidth);
  return bubble;
}

void BuildAimHand(Node& root) {
  const look::Widget content = TutorialTemplateContent(root);
  Bubble(content, "ID_TUTORIAL_SWIPE_BALL_DESC", anchor::Top).Straddle(anchor::Center, 0, 200);
  const look::Widget track = look::Group(content, "Track", {0, 0}).Straddle(anchor::Top, 0, -390);
  const look::Widget hand = look::Icon(track, "icons/hand", kHandSize).At(34, -96);
  const Vec3 left{-240, 0, 0};
  const Vec3 right{240, 0, 0};
  // The hand crosses 480 units in 1.1 seconds, rests for 0.4, returns in 1.1 and rests for 0.4
  // again. The first and last keys are the same point, so the loop closes without a jump.
  clips::Play(hand,
              Clip().Offset(hand, {{0, left}, {1.1f, right}, {1.5f, right}, {2.6f, left}, {3, left}}).Loop());
}

void BuildMergeBubble(Node& root) {
  Bubble(TutorialTemplateContent(root), "ID_TUTORIAL_MERGE_BALLS_DESC", anchor::Bottom)
      .Straddle(anchor::Center, 0, 180);
}

void BuildGoalBubble(Node& root) {
  Bubble(TutorialTemplateContent(root), "ID_TUTORIAL_CREATE_A_32", anchor::TopLeft)
      .Pin(anchor::TopLeft, 90, -480);
}

void BuildOrbBubble(Node& root) {
  const look::Widget content = TutorialTemplateContent(root);
  // The bubble and the hand both hang from this node of no size, so that moving it over the orb
  // carries them along and keeps their offsets from the orb and from each other.
  const look::Widget anchorNode = look::Group(content, "OverOrb", {0, 0});
  anchorNode.Add<TutorialPointAt>("Orb");
  const look::Widget bubble = look::Bubble(anchorNode, anchor::TopRight).At(-230, -400);
  look::Paragraph(bubble, "ID_TUTORIAL_ORB_FILL_DESC", 560);
  look::Paragraph(bubble, "ID_TUTORIAL_ORB_TAP", 560).FontSize(look::kCaptionSize);
  TappingHand(anchorNode);
}

void BuildTapHand(Node& root) { TappingHand(TutorialTemplateContent(root)); }

// Placed and sized by its observer over a piece of the board. The hand comes from the lower right and
// touches the piece's rim, so that the piece it points at stays in sight.
void BuildPointHand(Node& root) {
  const look::Widget content = TutorialTemplateContent(root);
  // Has to follow TutorialTemplateContent, which stretches the root over its parent; the observer
  // sets the real size later.
  look::Widget(root).Size(0, 0);
  // A circle that fills the root has a radius of 0.5 of its width. At 45 degrees its rim lies 0.5
  // × 0.7071 = 0.3536 from the middle along both axes, so the anchor below is (0.8536, 0.1464),
  // with the height counted from the bottom.
  constexpr float kRimAtLowerRight = 0.5f + 0.3536f;  // half of the diagonal's sine, from the middle
  constexpr float kTilt = 35;
  // The tilt is on this group and not on the icon: the hand then turns about its fingertip, which
  // stays on the rim, and its bobbing runs along the tilted direction.
  const look::Widget fingertip =
      look::Group(content, "Hand", {0, 0}).Straddle({kRimAtLowerRight, 1 - kRimAtLowerRight}).Rotate(kTilt);
  // The drawing's fingertip lies this far above and left of its middle.
  const look::Widget hand = look::Icon(fingertip, "icons/hand", kHandSize).At(17, -78);
  clips::Play(hand, clips::Bob(hand, 22, 0.9f));
}

// Keeps the tail of its bubble over the booster whose tutorial runs: the bar holds four, and each is taught
// on a level of its own.
class TailOverTheTaughtBooster : public Component {
 public:
  void OnLateFrame() override {
    // The button is kept between frames and searched for again only when it is gone or inactive.
    // Until one is found, the search runs each frame and the tail stays where it was built.
    if (!_button || !_button->IsActive()) _button = TaughtBooster();
    const Ref<Node> tail = GetNode().Find("Tail");
    if (!_button || !tail) return;
    const Ref<UiRect> target = _button->Get<UiRect>();
    const Vec3 world = target ? target->WorldPoint(anchor::Center) : _button->Position();
    // A bubble not laid out yet, or narrower than both insets, keeps its tail in the middle.
    const float reach = std::max(0.0f, UiRect::Of(GetNode()).Size().x / 2 - kTailInset);
    // The tail's position is local to the bubble, so the booster's world point is brought into
    // that space first. In a bubble 820 wide, reach is 820 / 2 - 60 = 350: a booster 100 to the
    // left puts the tail at -100, while one 500 to the right stops it at 350, short of the rounded
    // end.
    const float x = std::clamp(GetNode().InverseTransformPoint(world).x, -reach, reach);
    // Only x changes, so the tail stays on the edge that the bubble was built with.
    tail->SetLocalPosition({x, tail->LocalPosition().y, tail->LocalPosition().z});
  }

 private:
  static constexpr float kTailInset = 60;

  // The taught booster is recognised by an enabled TutorialUIElement on or below its button. The
  // first match in this order wins; with none the result is null and the caller leaves the tail
  // alone.
  static Ref<Node> TaughtBooster() {
    for (const char* name : {"Button_HAMMER", "Button_HORIZONTAL_LINE_BLAST", "Button_VERTICAL_LINE_BLAST",
                             "Button_MAGIC_WAND"}) {
      const Ref<Node> button = scenes::FindNode(name);
      const Ref<TutorialUIElement> lifted =
          button ? button->GetInChildren<TutorialUIElement>(Search::All) : nullptr;
      if (lifted && lifted->IsEnabled()) return button;
    }
    return nullptr;
  }

  Ref<Node> _button;
};

// `y` is measured upwards from the top edge of the content, so -440 places the bubble below that
// edge.
void BuildTopBubble(Node& root, std::string term, float y) {
  Bubble(TutorialTemplateContent(root), std::move(term), anchor::Top).Straddle(anchor::Top, 0, y);
}

// The popup that introduces a power-up; the sequence goes on when it is closed.
void BuildPowerupPopup(Node& root, std::string_view icon, std::string title, std::string description) {
  const look::Widget content = TutorialTemplateContent(root);
  const look::PopupParts popup = look::PopupWindow(content, std::move(title));
  const look::Widget picture = look::Icon(popup.body, icon, 260);
  look::Rays(picture, 480);
  look::Paragraph(popup.body, std::move(description));
  const look::Widget button = look::Button(popup.footer, "Continue", look::Green, "ID_CONTINUE");
  // With the close button hidden, Continue is the button that leads out of the popup, and it is
  // the one the observer watches.
  popup.close.Hidden();
  // Actions are recognised by identity, so the observer needs the very object held by the shared
  // asset, not one with an equal id. Action throws when the "Powerup" sequence lacks this id, and
  // then none of these popups can be built.
  auto& showPopup = TutorialSequence::Load("Powerup").Action("Powerup_Popup");
  root.Add<TutorialActionObserverButtonClick>(showPopup, Ref<PushButton>(button));
}

}  // namespace

look::Widget TappingHand(Node& parent) {
  const look::Widget holder = look::Group(parent, "Hand", {0, 0});
  const look::Widget hand = look::Icon(holder, "icons/hand", kHandSize).At(34, -96);
  clips::Play(hand, clips::Bob(hand, 22, 0.9f));
  // The clip moves the inner icon, so the caller gets the holder: placing that does not disturb
  // the bobbing.
  return holder;
}

look::Widget TutorialTemplateContent(Node& root) {
  look::Widget(root).Fill();
  // The clips play on this group and not on the root, which leaves the root's own place and size
  // free for others to set, as the observer of the pointing hand does.
  const look::Widget content = look::Group(root, "Content").Fill();
  TutorialTemplate& shown = root.Add<TutorialTemplate>();
  shown.useAnimator = true;
  shown.animator = root.Add<Animator>();
  shown.animator->State("Hidden", clips::Hidden(content));
  shown.animator->State("Show", clips::PopIn(content)).OnBool(TutorialTemplate::Visible);
  // Hide can be entered from Show alone. Visible is also false before the first showing, and
  // without that limit a template could play its closing animation without ever having been open.
  // Passing on to "Hidden" is what tells TutorialTemplate that the hiding is over.
  shown.animator->State("Hide", clips::PopOut(content))
      .OnBool(TutorialTemplate::Visible, false)
      .From({"Show"})
      .Then("Hidden");
  return content;
}

void RegisterTutorialTemplates() {
  templates::Register(kAimHand, BuildAimHand);
  templates::Register(kMergeBubble, BuildMergeBubble);
  templates::Register(kGoalBubble, BuildGoalBubble);
  templates::Register(kOrbBubble, BuildOrbBubble);
  templates::Register(kTapHand, BuildTapHand);
  templates::Register(kPointHand, BuildPointHand);
  templates::Register(kBoosterTapBubble, [](Node& root) {
    // The component goes on the bubble itself, since it looks for "Tail" beneath its own node and
    // clamps by its own width.
    Bubble(TutorialTemplateContent(root), "ID_TUTORIAL_BOOSTER_TAP", anchor::Bottom)
        .Straddle(anchor::Bottom, 0, 330)
        .Add<TailOverTheTaughtBooster>();
  });
  templates::Register(kBoosterPickBubble,
                      [](Node& root) { BuildTopBubble(root, "ID_TUTORIAL_BOOSTER_PICK", -440); });
  templates::Register(kBoosterUseBubble, [](Node& root) {
    // Beside the use button, clear of the board's lowest balls.
    const look::Widget bubble =
        look::Bubble(TutorialTemplateContent(root), anchor::Left).Straddle(anchor::Bottom, 365, 124);
    look::Paragraph(bubble, "ID_TUTORIAL_BOOSTER_USE", 220);
  });
  templates::Register(kPreLevelBubble, [](Node& root) {
    // Under the row of boosters, pointing up at the firework's slot, which comes first.
    Bubble(TutorialTemplateContent(root), "ID_TUTORIAL_PRELEVEL_PICK", anchor::TopLeft)
        .Pin(anchor::TopLeft, 200, -1225);
  });
  for (const PresentedKind& presented : PresentedKinds()) {
    // The builder holds its own copy of the row, because it runs later, when a template is asked
    // for. The rows differ in icon and texts, but every popup built here reports to the same
    // "Powerup_Popup" action.
    templates::Register(PopupKeyOf(presented.kind), [presented](Node& root) {
      BuildPowerupPopup(root, presented.icon, std::string(presented.title),
                        std::string(presented.description));
    });
  }
}

namespace tutorial_templates {

// The table is static, so the returned span stays valid after the call; a plain local array would
// leave it dangling. The first text of a row goes into the popup's key, so changing its spelling
// changes the key, even where it differs from the title shown: "Goal" introduces the trophy.
std::span<const PresentedKind> PresentedKinds() {
  // In the order that the levels bring them.
  static constexpr PresentedKind kKinds[] = {
      {"Box", "blockers/box", "ID_TUTORIAL_CRATE_TITLE", "ID_TUTORIAL_CRATE_DESC"},
      {"Barrel", "blockers/barrel", "ID_TUTORIAL_BARREL_TITLE", "ID_TUTORIAL_BARREL_DESC"},
      {"Ice", "blockers/ice", "ID_TUTORIAL_ICE_TITLE", "ID_TUTORIAL_ICE_DESC"},
      {"Goal", "blockers/trophy", "ID_TUTORIAL_TROPHY_TITLE", "ID_TUTORIAL_TROPHY_DESC"},
      {"Cage", "blockers/cage", "ID_TUTORIAL_CAGE_TITLE", "ID_TUTORIAL_CAGE_DESC"},
      {"PaperBox", "blockers/paper_box", "ID_TUTORIAL_PARCEL_TITLE", "ID_TUTORIAL_PARCEL_DESC"},
      {"BoxMetal", "blockers/metal_box", "ID_TUTORIAL_METAL_BOX_TITLE", "ID_TUTORIAL_METAL_BOX_DESC"},
      {"Trunk", "blockers/trunk", "ID_TUTORIAL_LOG_TITLE", "ID_TUTORIAL_LOG_DESC"},
      {"Rock", "blockers/rock", "ID_TUTORIAL_ROCK_TITLE", "ID_TUTORIAL_ROCK_DESC"},
      {"Butterfly", "blockers/butterfly", "ID_TUTORIAL_BUTTERFLY_TITLE", "ID_TUTORIAL_BUTTERFLY_DESC"},
      {"Bricks", "blockers/gold_bar", "ID_TUTORIAL_GOLD_BAR_TITLE", "ID_TUTORIAL_GOLD_BAR_DESC"},
      {"Fan", "blockers/fan", "ID_TUTORIAL_FAN_TITLE", "ID_TUTORIAL_FAN_DESC"},
      {"YarnBall", "blockers/yarn_ball", "ID_TUTORIAL_YARN_TITLE", "ID_TUTORIAL_YARN_DESC"},
      {"BirdCage", "blockers/bird_cage", "ID_TUTORIAL_BIRD_CAGE_TITLE", "ID_TUTORIAL_BIRD_CAGE_DESC"},
      {"HoneyJar", "blockers/honey_jar", "ID_TUTORIAL_HONEY_JAR_TITLE", "ID_TUTORIAL_HONEY_JAR_DESC"},
      {"Grass", "blockers/grass", "ID_TUTORIAL_GRASS_TITLE", "ID_TUTORIAL_GRASS_DESC"},
      {"FlowerBox", "blockers/flower_box", "ID_TUTORIAL_FLOWER_BOX_TITLE", "ID_TUTORIAL_FLOWER_BOX_DESC"},
      {"Firework", "emoji:🚀", "ID_TUTORIAL_FIREWORK_TITLE", "ID_TUTORIAL_FIREWORK_DESC"},
      {"Bomb", "emoji:💣", "ID_TUTORIAL_BOMB_TITLE", "ID_TUTORIAL_BOMB_DESC"},
      {"Dynamite", "emoji:🧨", "ID_TUTORIAL_DYNAMITE_TITLE", "ID_TUTORIAL_DYNAMITE_DESC"},
      {"TNT", "goals/tnt", "ID_TUTORIAL_TNT_TITLE", "ID_TUTORIAL_TNT_DESC"},
      {"Star", "icons/star", "ID_TUTORIAL_STAR_TITLE", "ID_TUTORIAL_STAR_DESC"},
      {"Cannon", "goals/cannon", "ID_TUTORIAL_CANNON_TITLE", "ID_TUTORIAL_CANNON_DESC"},
      {"SuperStar", "goals/jar", "ID_TUTORIAL_SUPER_STAR_TITLE", "ID_TUTORIAL_SUPER_STAR_DESC"},
      {"Lock", "emoji:🔒", "ID_TUTORIAL_LOCK_TITLE", "ID_TUTORIAL_LOCK_DESC"},
      {"TurningArm", "blockers/turning_arm", "ID_TUTORIAL_TURNING_ARM_TITLE", "ID_TUTORIAL_TURNING_ARM_DESC"},
      {"Portal", "blockers/portal", "ID_TUTORIAL_PORTAL_TITLE", "ID_TUTORIAL_PORTAL_DESC"},
      {"WatterBottle", "blockers/water_bottle", "ID_TUTORIAL_WATER_BOTTLE_TITLE",
       "ID_TUTORIAL_WATER_BOTTLE_DESC"},
      {"WaterSponge", "blockers/sponge", "ID_TUTORIAL_SPONGE_TITLE", "ID_TUTORIAL_SPONGE_DESC"},
      {"Spawner", "blockers/spawner", "ID_TUTORIAL_SPAWNER_TITLE", "ID_TUTORIAL_SPAWNER_DESC"},
      {"Pig", "emoji:🐷", "ID_TUTORIAL_PIG_TITLE", "ID_TUTORIAL_PIG_DESC"},
      {"PresentBox", "icons/gift", "ID_TUTORIAL_PRESENT_TITLE", "ID_TUTORIAL_PRESENT_DESC"},
      {"Rooms", "blockers/room", "ID_TUTORIAL_ROOMS_TITLE", "ID_TUTORIAL_ROOMS_DESC"},
      {"DestructibleBoardWall", "emoji:🧱", "ID_TUTORIAL_STONE_WALL_TITLE", "ID_TUTORIAL_STONE_WALL_DESC"},
      {"StickyBoardWall", "emoji:🍬", "ID_TUTORIAL_STICKY_WALL_TITLE", "ID_TUTORIAL_STICKY_WALL_DESC"},
      {"ShrinkingWall", "emoji:🚧", "ID_TUTORIAL_SHRINKING_WALL_TITLE", "ID_TUTORIAL_SHRINKING_WALL_DESC"},
      {"Chain", "goals/chain", "ID_TUTORIAL_CHAIN_TITLE", "ID_TUTORIAL_CHAIN_DESC"},
      {"ChainV2", "goals/chain_v2", "ID_TUTORIAL_GOLDEN_CHAIN_TITLE", "ID_TUTORIAL_GOLDEN_CHAIN_DESC"},
      {"PhysicsCannon", "goals/cart_cannon", "ID_TUTORIAL_CART_CANNON_TITLE", "ID_TUTORIAL_CART_CANNON_DESC"},
  };
  return kKinds;
}

// "Box" gives "TutorialBoxPopup". Registration takes its keys from here, so code that needs a
// popup's key should call this too, to stay in step if the pattern changes.
std::string PopupKeyOf(std::string_view kind) { return fmt::format("Tutorial{}Popup", kind); }

}  // namespace tutorial_templates
