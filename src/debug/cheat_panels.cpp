#include "debug/cheat_panels.h"

#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "debug/shortcuts.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "level/controller/levels_based_gameplay.h"
#include "look/kit.h"
#include "pieces/layers/powerups/piece_layer_dynamite.h"
#include "pieces/layers/powerups/piece_layer_firework.h"
#include "pieces/layers/powerups/piece_layer_golden.h"
#include "pieces/layers/powerups/piece_layer_star.h"
#include "pieces/layers/powerups/piece_layer_super_star.h"

namespace {

constexpr float kCameraDepth = 900;
constexpr int kTiers = 11;

}  // namespace

void PiecesCheatPanel::Init(LevelsBasedGameplay& gameplay, ShortCuts& shortCuts) {
  _gameplay = &gameplay;
  _shortCuts = &shortCuts;
}

// The touch that pressed the button ends over it: only the next one drops the piece.
void PiecesCheatPanel::Prepare(std::shared_ptr<PieceLayerDef> layer) {
  _pieceLayerToAdd = std::move(layer);
  if (_gameplay) _gameplay->PauseGame(true);
  _ignoreNextInput = true;
}

void PiecesCheatPanel::OnFrame() {
  const auto& touches = input::Touches();
  if (!touches.empty() && touches.front().phase == TouchPhase::Ended)
    AddPieceToBoard(touches.front().position);
}

void PiecesCheatPanel::AddPieceToBoard(Vec2 screenPosition) {
  if (!_pieceLayerToAdd) return;
  if (std::exchange(_ignoreNextInput, false)) return;
  PieceInBoardShortCut* shortCut = _shortCuts ? _shortCuts->GetShortCut<PieceInBoardShortCut>() : nullptr;
  if (!shortCut) return;
  PieceDefinition definition(-1, 2, 1);
  definition.AddLayerDef(std::exchange(_pieceLayerToAdd, nullptr));
  shortCut->Execute(screenPosition.x, screenPosition.y, definition);
  if (_gameplay) _gameplay->PauseGame(false);
}

void BallInSpawnerCheatPanel::OnButtonPressed(int tier) {
  if (PieceInShooterShortCut* shortCut =
          _shortCuts ? _shortCuts->GetShortCut<PieceInShooterShortCut>() : nullptr)
    shortCut->Execute(tier);
}

void GameplayCheatPanel::AddTo(LevelsBasedGameplay& gameplay, ShortCuts& shortCuts) {
  Node& root = gameplay.GetNode().AddChild("GameplayCheatPanel");
  root.Add<GameplayCheatPanel>();
  const look::Widget canvas = look::OverlayCanvas(root, kCameraDepth);

  const look::Widget pieces = look::Column(canvas, 12).Named("PiecesCheatPanel").Pin(anchor::Left, 20, 160);
  PiecesCheatPanel& piecesPanel = pieces.Add<PiecesCheatPanel>();
  piecesPanel.Init(gameplay, shortCuts);
  const auto addPowerUp = [&](const char* name, const char* icon, auto press) {
    look::IconButton(pieces, name, look::Purple, icon, 110).OnClick(press);
  };
  addPowerUp("CheatStar", "emoji:⭐", [&piecesPanel] { piecesPanel.OnButtonPressed<PieceLayerStarDef>(); });
  addPowerUp("CheatDynamite", "emoji:🧨",
             [&piecesPanel] { piecesPanel.OnButtonPressed<PieceLayerDynamiteDef>(); });
  addPowerUp("CheatFirework", "emoji:🎆",
             [&piecesPanel] { piecesPanel.OnButtonPressed<PieceLayerFireworkDef>(); });
  addPowerUp("CheatSuperStar", "emoji:🌟",
             [&piecesPanel] { piecesPanel.OnButtonPressed<PieceLayerSuperStarDef>(); });
  addPowerUp("CheatGolden", "emoji:🪙",
             [&piecesPanel] { piecesPanel.OnButtonPressed<PieceLayerGoldenDef>(); });

  const look::Widget balls =
      look::Column(canvas, 8).Named("BallInSpawnerCheatPanel").Pin(anchor::Right, -20, 160);
  BallInSpawnerCheatPanel& ballsPanel = balls.Add<BallInSpawnerCheatPanel>();
  ballsPanel.Init(shortCuts);
  for (int tier = 1; tier <= kTiers; ++tier) {
    look::Button(balls, "CheatTier" + std::to_string(tier), look::Blue, std::to_string(tier))
        .Size(110, 84)
        .OnClick([&ballsPanel, tier] { ballsPanel.OnButtonPressed(tier); });
  }

  Node* piecesNode = &pieces.GetNode();
  Node* ballsNode = &balls.GetNode();
  piecesNode->SetActive(false);
  ballsNode->SetActive(false);
  look::Button(canvas, "CheatToggle", look::Night, "CHEAT")
      .Size(150, 84)
      .Pin(anchor::Left, 12, -200)
      .OnClick([piecesNode, ballsNode] {
        piecesNode->SetActive(!piecesNode->IsActiveSelf());
        ballsNode->SetActive(!ballsNode->IsActiveSelf());
      });
  if (Orvalis::ServiceLocator::GetService<GameSettings>()->DebugSettings().hideGameplayCheatPanel)
    root.SetActive(false);
}
