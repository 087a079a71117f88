/*
 * Runs the cheats laid over a level: AddTo builds a canvas with a toggle button and two hidden
 * panels, and the components bind their buttons when they start. A power-up press stores a layer
 * and pauses the level; the panel then watches for ended touches and, through a short cut, places
 * a piece where one ended and lets the level go on. A tier press goes straight to its short cut.
 * Gameplay and short cuts are passed down to the panels in GameplayCheatPanel::OnStarted, so the
 * fields that AddTo fills must be set before it runs.
 */
#include "debug/cheat_panels.h"

#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "debug/shortcuts.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/push_button.h"
#include "level/controller/levels_based_gameplay.h"
#include "look/kit.h"
#include "pieces/layers/powerups/piece_layer_dynamite.h"
#include "pieces/layers/powerups/piece_layer_firework.h"
#include "pieces/layers/powerups/piece_layer_golden.h"
#include "pieces/layers/powerups/piece_layer_star.h"
#include "pieces/layers/powerups/piece_layer_super_star.h"

namespace {

constexpr float kCameraDepth = 900;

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

void PiecesCheatPanel::OnStarted() {
  // With no layer waiting, ended touches are ignored until a power-up button is pressed.
  _pieceLayerToAdd = nullptr;
  const auto bind = [this](const Ref<PushButton>& button, Action press) {
    // A button that was left unset is skipped. The callbacks capture this, so their subscriptions
    // are handed to Own rather than left loose.
    if (button) Own(button->Clicked.Subscribe(std::move(press)));
  };
  bind(_starPUButton, [this] { OnButtonPressed<PieceLayerStarDef>(); });
  bind(_dynamitePUButton, [this] { OnButtonPressed<PieceLayerDynamiteDef>(); });
  bind(_fireworkPUButton, [this] { OnButtonPressed<PieceLayerFireworkDef>(); });
  bind(_superstarPUButton, [this] { OnButtonPressed<PieceLayerSuperStarDef>(); });
  bind(_goldenPUButton, [this] { OnButtonPressed<PieceLayerGoldenDef>(); });
}

void PiecesCheatPanel::OnFrame() {
  const auto& touches = input::Touches();
  if (!touches.empty() && touches.front().phase == TouchPhase::Ended)
    AddPieceToBoard(touches.front().position);
}

void PiecesCheatPanel::AddPieceToBoard(Vec2 screenPosition) {
  // Tested before the flag, so that a touch with no piece chosen cannot use the flag up. After a
  // press, the first ended touch clears the flag and returns; the second gets past both tests.
  if (!_pieceLayerToAdd) return;
  if (std::exchange(_ignoreNextInput, false)) return;
  PieceInBoardShortCut* shortCut = _shortCuts ? _shortCuts->GetShortCut<PieceInBoardShortCut>() : nullptr;
  if (!shortCut) return;
  PieceDefinition definition(-1, 2, 1);
  // Taking the layer out empties the slot: one press drops one piece, and later touches stop at
  // the first test.
  definition.AddLayerDef(std::exchange(_pieceLayerToAdd, nullptr));
  shortCut->Execute(screenPosition.x, screenPosition.y, definition);
  if (_gameplay) _gameplay->PauseGame(false);
}

void BallInSpawnerCheatPanel::OnButtonPressed(int tier) {
  if (PieceInShooterShortCut* shortCut =
          _shortCuts ? _shortCuts->GetShortCut<PieceInShooterShortCut>() : nullptr)
    shortCut->Execute(tier);
}

void BallInSpawnerCheatPanel::OnStarted() {
  // Stops at the shorter of the two counts: with 4 buttons, k runs from 0 to 3 and asks for tiers
  // 1 to 4.
  for (int k = 0; k < kTiers && k < int(_ballButtons.size()); ++k) {
    if (_ballButtons[size_t(k)])
      Own(_ballButtons[size_t(k)]->Clicked.Subscribe([this, k] { OnButtonPressed(k + 1); }));
  }
}

void GameplayCheatPanel::OnStarted() {
  if (_toggleButton) Own(_toggleButton->Clicked.Subscribe([this] { Toggle(); }));
  if (_piecesCheatPanel && _gameplay && _shortCuts) _piecesCheatPanel->Init(*_gameplay, *_shortCuts);
  if (_ballInSpawnerCheatPanel && _shortCuts) _ballInSpawnerCheatPanel->Init(*_shortCuts);
  if (Orvalis::ServiceLocator::GetService<GameSettings>()->DebugSettings().hideGameplayCheatPanel)
    GetNode().SetActive(false);
}

// Each panel on its own: one that was shown alone is hidden while the other shows.
void GameplayCheatPanel::Toggle() {
  // The casts give both pointers one type, which the braced list needs; a panel that is not set is
  // null and is skipped.
  for (Component* panel : {static_cast<Component*>(_piecesCheatPanel.Get()),
                           static_cast<Component*>(_ballInSpawnerCheatPanel.Get())}) {
    if (panel) panel->GetNode().SetActive(!panel->GetNode().IsActiveSelf());
  }
}

void GameplayCheatPanel::AddTo(LevelsBasedGameplay& gameplay, ShortCuts& shortCuts) {
  Node& root = gameplay.GetNode().AddChild("GameplayCheatPanel");
  GameplayCheatPanel& cheats = root.Add<GameplayCheatPanel>();
  cheats._gameplay = &gameplay;
  cheats._shortCuts = &shortCuts;
  const look::Widget canvas = look::OverlayCanvas(root, kCameraDepth);

  const look::Widget pieces = look::Column(canvas, 12).Named("PiecesCheatPanel").Pin(anchor::Left, 20, 160);
  PiecesCheatPanel& piecesPanel = pieces.Add<PiecesCheatPanel>();
  const auto powerUp = [&](const char* name, const char* icon) -> Ref<PushButton> {
    return &look::IconButton(pieces, name, look::Purple, icon, 110).Clickable().As<PushButton>();
  };
  piecesPanel._starPUButton = powerUp("CheatStar", "emoji:⭐");
  piecesPanel._dynamitePUButton = powerUp("CheatDynamite", "emoji:🧨");
  piecesPanel._fireworkPUButton = powerUp("CheatFirework", "emoji:🎆");
  piecesPanel._superstarPUButton = powerUp("CheatSuperStar", "emoji:🌟");
  piecesPanel._goldenPUButton = powerUp("CheatGolden", "emoji:🪙");
  cheats._piecesCheatPanel = &piecesPanel;

  const look::Widget balls =
      look::Column(canvas, 8).Named("BallInSpawnerCheatPanel").Pin(anchor::Right, -20, 160);
  BallInSpawnerCheatPanel& ballsPanel = balls.Add<BallInSpawnerCheatPanel>();
  for (int tier = 1; tier <= BallInSpawnerCheatPanel::kTiers; ++tier) {
    const look::Widget button =
        look::Button(balls, "CheatTier" + std::to_string(tier), look::Blue, std::to_string(tier))
            .Size(110, 84);
    // Appended in tier order, since OnStarted works out the tier from the position: tier 1 lands
    // at index 0.
    ballsPanel._ballButtons.emplace_back(&button.Clickable().As<PushButton>());
  }
  cheats._ballInSpawnerCheatPanel = &ballsPanel;

  // Both start hidden, so the first toggle shows the two together.
  pieces.GetNode().SetActive(false);
  balls.GetNode().SetActive(false);
  cheats._toggleButton = &look::Button(canvas, "CheatToggle", look::Night, "CHEAT")
                              .Size(190, 84)
                              .Pin(anchor::Left, 12, -200)
                              .Clickable()
                              .As<PushButton>();
}
