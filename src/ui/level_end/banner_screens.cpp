/*
 * Builds four short screens over the level from animated clips. The two ribbons share one crossing
 * clip, and the celebration has a timeline of its own. Those three put an event on their clip that
 * calls back into the screen, which passes the end on to the action stored by Init. The skip hint
 * only pulses and reports nothing.
 */
#include "ui/level_end/banner_screens.h"

#include "core/sound/play_sound_component.h"
#include "core/sound/sound_ids.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "look/clips.h"
#include "look/kit.h"
#include "look/sparkles.h"
#include "look/widget_behaviours.h"

namespace {

// A ribbon that crosses the screen and rests a moment in its middle. It takes no touches: play goes on.
Clip CrossingBanner(Node& root, std::string term, Color color, std::string_view icon) {
  const look::Widget banner = look::Box(look::Screen(root), {820, 170}, look::GlossyBox(color)).At(0, 280);
  const look::Widget row = look::Row(banner).At(0, 6);
  look::Icon(row, icon, 120);
  look::Title(row, std::move(term), look::kTitleSize, look::Shade(color, 0.6f));
  constexpr Vec3 kAway{1000, 0, 0};
  // The ribbon comes from 1000 units to the left by 0.35 s, rests until 1.2 s and is gone to the
  // right by 1.5 s. The equal values at 0.35 and 1.2 are what hold it still.
  return Clip().Offset(
      banner, {{0, -kAway}, {0.35f, Vec3(0), Ease::OutBack}, {1.2f, Vec3(0)}, {1.5f, kAway, Ease::InBack}});
}

}  // namespace

void LastMovesScreen::Build(Node& root) {
  Clip clip = CrossingBanner(root, "ID_LAST_MOVES_DESC", look::Orange, "icons/moves");
  clips::Play(root, clip.Event(clip.Length(), *this, &LastMovesScreen::OnLastMovesAnimationEnds));
}

void LastGoalScreen::Build(Node& root) {
  Clip clip = CrossingBanner(root, "ID_LAST_GOAL_DESC", look::Green, "icons/star");
  clips::Play(root, clip.Event(clip.Length(), *this, &LastGoalScreen::OnLastMovesAnimationEnds));
}

void CelebrationScreen::Build(Node& root) {
  playSounds = false;
  const look::Widget screen = look::Screen(root);
  screen.Add<PlaySoundComponent>(SoundIds::JingleLevelComplete);
  const look::Widget shade = look::Backdrop(screen, 0.45f);
  look::Confetti(screen, {-520, -600}, {0.4f, 1});
  look::Confetti(screen, {520, -600}, {-0.4f, 1});
  const look::Widget cheer = look::Group(screen, "Cheer").At(0, 120);
  look::Icon(cheer, "icons/rays", 1000).Tint(look::Gold.WithAlpha(0.8f)).Add<look::Spin>();
  look::Icon(cheer, "icons/star", 320).At(0, 150);
  look::Title(cheer, "ID_COMPLETE_E", 150).At(0, -100);
  // The cheer and the shade start to leave at 1.5 s. The event follows at 1.7 s and not sooner,
  // because the owner may close the screen as soon as it is told.
  clips::Play(root, clips::PopIn(cheer, 0.45f)
                        .Add(clips::FadeIn(shade))
                        .Add(clips::PopOut(cheer), 1.5f)
                        .Add(clips::FadeOut(shade), 1.5f)
                        .Event(1.7f, *this, &CelebrationScreen::OnAnimationCelebrationEnds));
}

void TapToSkipEndSequencePopup::Build(Node& root) {
  playSounds = false;
  const look::Widget hint =
      look::Title(look::Screen(root), "ID_TAP_TO_SKIP_END_SEQUENCE", 60).Straddle(anchor::Bottom, 0, 140);
  clips::Play(hint, clips::Pulse(hint));
}
