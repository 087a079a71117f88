/*
 * Builds and updates the cell that stands for one goal, and the carrier that flies a piece towards
 * it. Init binds a goal to a built cell and has to run before the goal is read; UpdateUi then
 * switches between counter and tick. The carrier adopts the piece's node and reports its arrival
 * before it destroys itself.
 */
#include "ui/goals/goal_icon.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/tuning.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui.h"
#include "level/rules/goals/goal_definition.h"
#include "look/animation/transform_animator.h"
#include "look/clips.h"
#include "look/kit.h"
#include "look/sparkles.h"
#include "pieces/live/piece.h"
#include "pieces/model/piece_skins.h"
#include "pieces/rendering/ball_materials.h"
#include "pieces/rendering/goal_ui_icons_settings.h"
#include "pieces/rendering/piece_icon.h"
#include "pieces/rendering/piece_layer_renderer.h"
#include "publisher/boot/net_serve.h"
#include "ui/widgets/ui_button.h"

namespace {

constexpr std::string_view kOnGoalArrive = "onGoalArrive";

}  // namespace

void GoalIcon::Build(Node& root) {
  const look::Widget cell = look::Widget(root).Size(kSize);
  // Init makes the button non-interactable outside the test channel, and a goal must not look
  // disabled because of that.
  cell.Add<PushButton>().greysOut = false;
  _collectButton = cell;

  // The contents hang under their own node, so that SetSize can scale them apart from the cell's
  // rectangle.
  const look::Widget face = look::Group(cell, "Face", Vec2(kSize));
  const look::Widget picture = look::Group(face, "Picture");
  _icon = PieceIcon::AddChild(picture, kPictureSize);
  _collectFX = look::SparkleBurst(face, 90);
  _amount = look::Title(face, "", kCounterFontSize).At(48, -52);
  _tick = look::Icon(face, "goals/done", 72).At(46, -46);

  _animator = face.Add<Animator>();
  _animator->State("Idle");
  _animator->State("Arrive", clips::Bump(picture, 0.3f)).OnTrigger(kOnGoalArrive).Then("Idle");
}

void GoalIcon::Init(std::shared_ptr<GoalDefinition> goalDefinition, float textSize,
                    std::function<void(GoalDefinition&)> collectAction) {
  _goalDefinition = std::move(goalDefinition);
  // Only on the test channel can a goal be tapped to run the collect action.
  if (NetServe::isTestChanel()) {
    _collectButton->Init([this, collectAction] { collectAction(*_goalDefinition); });
  } else {
    _collectButton->SetInteractable(false);
  }
  _icon->Show(_goalDefinition->PieceDef());
  UpdateUi(_goalDefinition->Amount(), false);
  SetTextSize(textSize);
}

void GoalIcon::UpdateUi(int newAmount, bool playFeedback) {
  _amount->SetText(std::to_string(newAmount));
  // Counter and tick exclude each other: 3 shows the number, 0 or less shows the tick.
  _amount->GetNode().SetActive(newAmount > 0);
  _tick->SetActive(newAmount <= 0);
  if (!playFeedback) return;
  SoundsSystem::Play(SoundIds::ItemAdd);
  _animator->SetTrigger(kOnGoalArrive);
  _collectFX->Restart();
}

// A scale of 0 hides the counter for good, as UpdateUi changes only its active flag.
void GoalIcon::SetTextSize(float size) { _amount->GetNode().SetLocalScale(size); }

void GoalIcon::SetSize(float size) {
  // The rectangle takes the real size for the layout, while the face, built for 160 units, is
  // scaled to match: a size of 120 gives 0.75.
  UiRect::Of(GetNode()).SetSize(Vec2(size));
  _animator->GetNode().SetLocalScale(size / kSize);
}

void GoalProjectile::Build(Node& root) { _animator = root.Add<TransformAnimator>(); }

void GoalProjectile::Init(Vec3 destination, Ref<Piece> piece, const ITransformAnimationData& animationData,
                          Action onAnimationDone) {
  Node& carried = piece->GetNode();
  carried.SetParent(GetNode(), Keep::Local);
  // At the carrier's origin the piece starts exactly where the caller has placed the carrier.
  carried.SetLocalPosition(Vec3(0));
  _animator->StartAnimation(carried, destination, animationData,
                            [this, onAnimationDone] { DestroyAndNotify(onAnimationDone); });
}

void GoalProjectile::DestroyAndNotify(Action onAnimationDone) {
  CallIfSet(onAnimationDone);
  GetNode().Destroy();
}
