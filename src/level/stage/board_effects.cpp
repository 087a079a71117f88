#include "level/stage/board_effects.h"

#include "board/pieces/pieces_manager.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/flat_renderers.h"
#include "level/stage/board_measures.h"
#include "level/stage/level.h"
#include "look/theme.h"
#include "pieces/live/piece.h"
#include "pieces/rendering/piece_renderer.h"

namespace {

constexpr float kOverlayOpacity = 0.7f;
constexpr float kOverlayFadeTime = 0.25f;
// Lifts what a piece in front of the shade draws over the shade, keeping the order of its parts.
constexpr int kInFrontOfShade = 10;

// Neither the board nor the balls write depth, so the overlay takes its place among them by order.
int SortingOrderAt(float depth) {
  if (depth > board_measures::kBackDepth) return -30;
  return depth > 0 ? -3 : 3;
}

}  // namespace

void LevelBackgroundOverlay::Build(Node& root) {
  _shade = root.Add<BoxRenderer>();
  _shade->size = {20, 40};
  SetOpacity(0);

  const auto fade = [this](float from, float to) {
    return Clip().Track(*this, &LevelBackgroundOverlay::SetOpacity, {{0, from}, {kOverlayFadeTime, to}});
  };
  _animator = root.Add<Animator>();
  _animator->State("Hidden");
  _animator->State("Show", fade(0, kOverlayOpacity)).OnTrigger("show").From({"Hidden", "Hide"});
  _animator->State("Hide", fade(kOverlayOpacity, 0)).OnTrigger("hide").From({"Show"});
}

void LevelBackgroundOverlay::SetPieces(PiecesManager& piecesManager) { _piecesManager = piecesManager; }

void LevelBackgroundOverlay::Show(float depth) {
  Vec3 position = GetNode().LocalPosition();
  position.z = depth == -1 ? _offset : depth;
  GetNode().SetLocalPosition(position);
  _shade->SetSortingOrder(SortingOrderAt(position.z));
  _shown = true;
  LowerPieces();
  Fire("show");
}

void LevelBackgroundOverlay::Hide() {
  _shown = false;
  LowerPieces();
  Fire("hide");
}

// Checked every frame, since a piece's parts come and go: the selection's shell is made when first needed.
void LevelBackgroundOverlay::OnLateFrame() {
  if (!_shown && _raised.empty()) return;
  LowerPieces();
  if (_shown) RaisePiecesInFront();
}

// The shade takes its place among the pieces by order, since they write no depth; one that stands in front
// of it would be dimmed with the rest, although it is the one to stand out.
void LevelBackgroundOverlay::RaisePiecesInFront() {
  const float shadeDepth = GetNode().Position().z;
  if (shadeDepth >= 0 || !_piecesManager) return;
  for (const Ref<Piece>& piece : _piecesManager->GameplayPieces()) {
    if (!piece || piece->Position().z >= shadeDepth) continue;
    for (const Ref<Drawable>& part : piece->GetNode().GetAllInChildren<Drawable>(Search::All)) {
      _raised.emplace_back(part, part->SortingOrder());
      part->SetSortingOrder(part->SortingOrder() + kInFrontOfShade);
    }
  }
}

void LevelBackgroundOverlay::LowerPieces() {
  for (const auto& [part, order] : std::exchange(_raised, {})) {
    if (part) part->SetSortingOrder(order);
  }
}

void LevelBackgroundOverlay::Fire(std::string_view trigger) {
  _animator->ResetTrigger("show");
  _animator->ResetTrigger("hide");
  _animator->SetTrigger(trigger);
}

void LevelBackgroundOverlay::SetOpacity(float opacity) {
  _shade->style = look::FlatBox(look::Ink.Darker(0.5f).WithAlpha(opacity));
  _shade->SetEnabled(opacity > 0);
}

BoardLoseEffect::BoardLoseEffect(Curve curve, const Level& level, PiecesManager& piecesManager)
    : _startHeight(level.GetLevelTopPos().y),
      _endHeight(level.GetLevelBottomPos().y),
      _curve(std::move(curve)),
      _piecesManager(piecesManager) {}

Task<> BoardLoseEffect::PlayShowEffect(float duration) {
  SetBorder(&PieceRenderer::ActivateGreyScale, _startHeight);
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += frame::Delta();
    const float progress = _curve.Evaluate(elapsed / duration);
    SetBorder(&PieceRenderer::UpdateGreyScale, math::Lerp(_startHeight, _endHeight, progress));
    co_await NextFrame();
  }
  SetBorder(&PieceRenderer::UpdateGreyScale, _endHeight);
}

void BoardLoseEffect::SetBorder(void (PieceRenderer::*set)(float), float height) const {
  for (const Ref<Piece>& piece : _piecesManager->GameplayPieces()) {
    std::invoke(set, piece->GetPieceRenderer(), height);
  }
}
