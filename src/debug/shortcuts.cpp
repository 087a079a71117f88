/*
 * Sets up the debug shortcuts on the publisher's test channel and carries out what each one does
 * when it is run. On start the list object takes hold of the player's data, builds its shortcuts,
 * and then waits frame by frame for the services before it adds the debug pages; after that it
 * hands itself to the cheat panels of every new level. The kinds defined here that act on a level
 * or the town look it up at each run and do nothing when it is absent. The others change shared
 * state: the debug settings, the player's data, or the engine's time, physics and language.
 */
#include "debug/shortcuts.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "board/launcher/shooter.h"
#include "board/orbs/orb_system.h"
#include "board/pieces/pieces_manager.h"
#include "city/controller/city_controller.h"
#include "core/logging/log.h"
#include "core/player/player_data.h"
#include "core/player/player_data_system.h"
#include "core/services/service_locator.h"
#include "core/transactions/transaction_info.h"
#include "core/tuning/game_data.h"
#include "core/tuning/game_settings.h"
#include "core/utils/date_time.h"
#include "core/utils/game_time.h"
#include "debug/cheat_panels.h"
#include "debug/debug_pages.h"
#include "economy/products/promotions_system.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/localization.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/rules/goals/goals_system.h"
#include "level/rules/lives/lives_system.h"
#include "level/states/main_scene.h"
#include "pieces/layers/blockers/barrels.h"
#include "pieces/layers/blockers/boxes.h"
#include "pieces/layers/explosives/piece_layer_explosive_blocker.h"
#include "pieces/layers/powerups/piece_layer_dynamite.h"
#include "pieces/layers/powerups/piece_layer_firework.h"
#include "pieces/layers/powerups/piece_layer_golden.h"
#include "pieces/layers/powerups/piece_layer_star.h"
#include "pieces/layers/powerups/piece_layer_super_star.h"
#include "publisher/boot/net_serve.h"

namespace {

// Stays null until a ShortCuts starts on the test channel, so callers of Current() must expect
// null.
ShortCuts* gCurrent = nullptr;

// Gives the settings themselves, not a copy: a shortcut that flips a field here changes it for
// whoever reads it next.
GameDebugSettings& DebugSettings() {
  return Orvalis::ServiceLocator::GetService<GameSettings>()->DebugSettings();
}

// Null when no level is running, so each caller tests it before use.
Ref<LevelsBasedGameplay> LiveLevel() { return LevelsBasedGameplay::Current(); }

// Indexed by the numeric value of ShortcutKey, so the names must stand in the order of that enum.
// A key added to the enum needs its name at the same position here.
constexpr const char* kKeyNames[] = {
    "LeftAlt", "RightShift", "Mouse1", "Comma",  "Period", "Minus",  "Asterisk", "A", "B", "C",
    "D",       "E",          "G",      "I",      "J",      "K",      "L",        "M", "N", "O",
    "P",       "Q",          "R",      "S",      "T",      "U",      "W",        "X", "Y", "Z",
    "Alpha0",  "Alpha1",     "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6",
};

}  // namespace

std::string ToString(ShortcutKey key) { return kKeyNames[static_cast<size_t>(key)]; }

// The separator goes in only once there is text before it: LeftAlt and R give "LeftAlt + R", a
// single key gives just its name, and no keys give an empty string.
std::string ShortCut::GetShortcutKeysString() const {
  std::string text;
  for (const ShortcutKey key : ShortcutKeys) text += (text.empty() ? "" : " + ") + ToString(key);
  return text;
}

// The list

ShortCuts* ShortCuts::Current() { return gCurrent; }

void ShortCuts::OnStarted() {
  logging::Error("NetServe.isTestChanel:{}", NetServe::isTestChanel() ? "True" : "False");
  // Leaves before anything is registered: off the test channel there is no current list, no
  // shortcut and no frame callback.
  if (!NetServe::isTestChanel()) {
    GetNode().Destroy();
    return;
  }
  gCurrent = this;
  // Must come before CreateShortCuts, which dereferences this pointer and passes the player's data
  // on to several shortcuts.
  _playerData = &Orvalis::ServiceLocator::GetService<PlayerDataSystem>()->GetPlayerData();
  CreateShortCuts();
  // The services may not all be ready yet at this point, so the callback asks again each frame
  // until they are.
  _systemsReadyDisposable = frame::On(Phase::Frame, [self = this] {
    if (!Orvalis::ServiceLocator::IsReady()) return;
    // Letting go of the subscription first makes this a one-time step; otherwise the pages would
    // be added again on every later frame.
    self->_systemsReadyDisposable = {};
    if (NetServe::isTestChanel()) SRDebugerPanel::SROptionsPanel::CreateDebugPanel(*self);
  });
}

// Each level gets the cheat panels.
void ShortCuts::OnFrame() {
  // Runs every frame, so the level served last is remembered and its panels are added once. A
  // moment without a level leaves the memory as it is.
  if (const Ref<LevelsBasedGameplay> level = LiveLevel(); level && level != _levelWithCheats) {
    _levelWithCheats = level;
    GameplayCheatPanel::AddTo(*level, *this);
  }
}

// The key is paired with Mouse1, and the piece appears where the pointer is at the time of the
// run.
void ShortCuts::AddCreatePieceShortCut(ShortcutKey key, std::string pieceName,
                                       PieceDefinition pieceDefinition) {
  _shortCuts.push_back(std::make_unique<PieceInBoardShortCut>(
      std::vector{key, ShortcutKey::Mouse1}, std::move(pieceDefinition), std::move(pieceName)));
}

// The definition is built once, along with the list, and every run of the shortcut creates its
// piece from that same definition.
template <class L>
void ShortCuts::CreatePieceShortCut(ShortcutKey key, std::string pieceName) {
  PieceDefinition definition(-1, 2, 1);
  definition.AddLayerDef<L>();
  AddCreatePieceShortCut(key, std::move(pieceName), std::move(definition));
}

// As CreatePieceShortCut, but for layers that have health: L's definition must offer SetHealth, or
// this does not compile.
template <class L>
void ShortCuts::CreateBlockerShortCut(ShortcutKey key, std::string pieceName, int health) {
  PieceDefinition definition(-1, 2, 1);
  definition.AddLayerDef<L>().SetHealth(health);
  AddCreatePieceShortCut(key, std::move(pieceName), std::move(definition));
}

void ShortCuts::CreateShortCuts() {
  using enum ShortcutKey;
  PlayerData& player = *_playerData;
  // Takes a pointer to any concrete kind and converts it to the list's element type on the way in,
  // so the calls below need no casts.
  auto add = [this]<class T>(std::unique_ptr<T> shortCut) { _shortCuts.push_back(std::move(shortCut)); };
  add(std::make_unique<ReloadLevelShortCut>(std::vector{LeftAlt, R}));
  add(std::make_unique<PhysicsSleepAlertShortCut>(std::vector{LeftAlt, P}));
  add(std::make_unique<AutomaticShooterShortCut>(std::vector{LeftAlt, A}));
  add(std::make_unique<ResetStateShortCut>(std::vector{LeftAlt, J}, player));
  add(std::make_unique<SaveBoardAsLevel>(std::vector{LeftAlt, T}));
  // The amount matters only in the town, where it is passed to ForceLevelUp; a running level is
  // won whatever the number.
  add(std::make_unique<WinLevelShortCut>(std::vector{LeftAlt, K}, 1));
  CreatePowerUpShortCut<PieceLayerStarDef>(Q, "Star");
  CreatePowerUpShortCut<PieceLayerDynamiteDef>(W, "Dynamite");
  CreatePowerUpShortCut<PieceLayerFireworkDef>(E, "Firework");
  CreatePowerUpShortCut<PieceLayerSuperStarDef>(R, "SuperStar");
  CreatePowerUpShortCut<PieceLayerGoldenDef>(T, "Golden");
  CreateBlockerShortCut<PieceLayerBoxDef>(T, "Box", 3);
  CreatePieceShortCut<PieceLayerBoxMetalDef>(Y, "BoxMetal");
  CreateBlockerShortCut<PieceLayerBombDef>(U, "Bomb", 3);
  CreateBlockerShortCut<PieceLayerBarrelDef>(I, "Barrel", 3);
  add(std::make_unique<OrbShortCut>(std::vector{O}));
  add(std::make_unique<ShowPiecesInfoShortCut>(std::vector{D}));
  add(std::make_unique<ShowPiecesInfoShortCut>(std::vector{D}));
  add(std::make_unique<WinLevelShortCut>(std::vector{K}, 3));
  add(std::make_unique<LoseLevelShortCut>(std::vector{L}));
  add(std::make_unique<DisableMergeShortCut>(std::vector{Z}));
  add(std::make_unique<EmptyLivesShortCut>(std::vector{N}, player));
  add(std::make_unique<SwitchTimeForNewLiveShortCut>(std::vector{N}));
  add(std::make_unique<RefillLivesShortCut>(std::vector{M}, player));
  add(std::make_unique<DecreaseTimeScaleShortCut>(std::vector{Comma}));
  add(std::make_unique<IncreaseTimeScaleShortCut>(std::vector{Period}));
  add(std::make_unique<FrameStepShortCut>(std::vector{Minus}));
  add(std::make_unique<ForceCrashShortCut>(std::vector{Asterisk}));
  add(std::make_unique<BoostersShortCut>(std::vector{C}, player));
  add(std::make_unique<Force11MovesShortCut>(std::vector{X}));
  // Tier 1 takes digits[0], which is Alpha1, and tier 6 takes digits[5], which is Alpha6. The
  // loop's bound has to match the length of this array.
  const ShortcutKey digits[] = {Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6};
  for (int tier = 1; tier <= 6; ++tier)
    add(std::make_unique<PieceInShooterShortCut>(std::vector{digits[tier - 1]}, tier));
  add(std::make_unique<EnablePhysicsShorcut>(std::vector{Alpha0}));
  add(std::make_unique<LanguageSelectorShortCut>(std::vector{G}));
  add(std::make_unique<ShopShortCut>(std::vector{S}));
  add(std::make_unique<GetRandomBuildingShortcuts>(std::vector{B}));
}

// The kinds

void ReloadLevelShortCut::Execute() {
  if (const auto level = LiveLevel()) level->RetryLevel(false);
}

void PhysicsSleepAlertShortCut::Execute() {
  DebugSettings().physicsSleepAlert = !DebugSettings().physicsSleepAlert;
}

void AutomaticShooterShortCut::Execute() {
  DebugSettings().automaticShooter = !DebugSettings().automaticShooter;
}

// Resets the object in place, so the references that other shortcuts hold to it remain valid.
void ResetStateShortCut::Execute() { _playerData.Reset(); }

// In a level, wins it; in the town, levels it up; elsewhere nothing.
void WinLevelShortCut::Execute() {
  if (const auto level = LiveLevel()) {
    level->GetGoalsSystem().DEBUG_ForceGameWin();
  } else if (const auto city = scenes::Find<CityBuilder::CityController>()) {
    city->ForceLevelUp(_amount);
  }
}

// Reads the pointer and leaves the placing to the other overload, which accepts any screen point
// and any definition.
void PieceInBoardShortCut::Execute() {
  const Vec2 mouse = input::PointerPosition();
  Execute(mouse.x, mouse.y, _pieceDef);
}

void PieceInBoardShortCut::Execute(float screenX, float screenY, const PieceDefinition& pieceDefinition) {
  const auto level = LiveLevel();
  if (!level) return;
  // The distance from the camera to the plane z = 0, for a camera on its negative side: at z = -10
  // the depth is 10. The screen point is turned into a world position at that depth.
  const float depth = -CinemachineCameraController::GetCameraPos().z;
  const Vec3 position = CinemachineCameraController::GetWorldPosFromScreenPos(screenX, screenY, depth);
  level->GetPiecesManager().CreateNoNotifiedPiece(pieceDefinition, position);
}

void OrbShortCut::Execute() {
  if (const auto level = LiveLevel()) level->GetOrbSystem().ForceFill();
}

// Creating the shortcut already changes the shared settings: NUMBER becomes the state shown from
// the start. GameSettings must therefore be available when the list is built.
ShowPiecesInfoShortCut::ShowPiecesInfoShortCut(std::vector<ShortcutKey> keys) : ShortCut(std::move(keys)) {
  DebugSettings().DebugShowState = GameDebugSettings::ShowState::NUMBER;
}

void ShowPiecesInfoShortCut::Execute() {
  auto& state = DebugSettings().DebugShowState;
  // Steps through the values 0 to 3 and wraps: (3 + 1) % 4 gives 0. A state added to the enum is
  // reached only if the 4 grows with it.
  state = static_cast<GameDebugSettings::ShowState>((static_cast<int>(state) + 1) % 4);
}

void LoseLevelShortCut::Execute() {
  if (const auto level = LiveLevel()) level->ForceLoseGame();
}

void DisableMergeShortCut::Execute() { DebugSettings().mergeAllowed = !DebugSettings().mergeAllowed; }

void EmptyLivesShortCut::Execute() {
  _playerData.LivesData().SetLives(0, Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp());
}

void SwitchTimeForNewLiveShortCut::Execute() {
  Orvalis::ServiceLocator::GetService<GameSettings>()
      ->GetGameData()
      .GetLivesDefinition()
      .DebugSwitchSecondsForNewLives();
}

// The device's clock, where emptying takes the game's.
void RefillLivesShortCut::Execute() {
  // Asked at each run, so the refill follows the limit that holds at that time.
  const int maxLives = Orvalis::ServiceLocator::GetService<LivesSystem>()->MaxLives();
  const int64_t now = Halvex::Nakama::Time::GameTime::GetUnixTimestampSeconds(DateTime::UtcNow());
  _playerData.LivesData().SetLives(maxLives, now);
}

// Stops at zero, so time never runs at a negative scale: were the step 0.5, a scale of 0.2 would
// give 0. Execute and ShortCutInfo both use this, which keeps the announced value equal to the one
// that is set.
float DecreaseTimeScaleShortCut::CalculateNextValue(float value) {
  return std::max(0.0f, value - TIME_SCALE_DECREMENT);
}

void DecreaseTimeScaleShortCut::Execute() { frame::SetTimeScale(CalculateNextValue(frame::TimeScale())); }

std::string DecreaseTimeScaleShortCut::ShortCutInfo() const {
  return fmt::format("Decrease Time Scale by {:g} : {:g} => {:g}", TIME_SCALE_DECREMENT, frame::TimeScale(),
                     CalculateNextValue(frame::TimeScale()));
}

void IncreaseTimeScaleShortCut::Execute() { frame::SetTimeScale(CalculateNextValue(frame::TimeScale())); }

std::string IncreaseTimeScaleShortCut::ShortCutInfo() const {
  return fmt::format("Increase Time Scale by {:g} : {:g} => {:g}", TIME_SCALE_INCREMENT, frame::TimeScale(),
                     CalculateNextValue(frame::TimeScale()));
}

// Time runs at scale 1 from here, whatever the scale was; the earlier scale is not kept here.
void FrameStepShortCut::Execute() {
  _active = true;
  frame::SetTimeScale(1);
}

// Ends the process at once, without running destructors or exit handlers, so whatever is still
// only in memory is lost.
void ForceCrashShortCut::Execute() { std::abort(); }

// Each run adds one of each of the four boosters, and one Dynamite for before a level, as a
// counted item and not an infinite one.
void BoostersShortCut::Execute() {
  using enum Boosters::BoosterTypes;
  for (const auto type : {HAMMER, VERTICAL_LINE_BLAST, HORIZONTAL_LINE_BLAST, MAGIC_WAND}) AddBooster(type);
  AddPreLevelBooster(PreLevelBoosterDef::PreLevelBoosterType::Dynamite, 1, false);
}

void BoostersShortCut::AddBooster(Boosters::BoosterTypes type) {
  _playerData.GetBoosterInventory().AddBooster(type, 1, TransactionInfo::Cheat());
}

void BoostersShortCut::AddPreLevelBooster(PreLevelBoosterDef::PreLevelBoosterType type, int amount,
                                          bool isInfinite) {
  _playerData.GetPreLevelBoostersInventory().AddPreLevelBooster(type, amount, isInfinite,
                                                                TransactionInfo::Cheat());
}

void Force11MovesShortCut::Execute() {
  if (const auto level = LiveLevel()) level->ForceMoves(21);
}

void PieceInShooterShortCut::Execute(int tier) {
  const auto level = LiveLevel();
  // A level can be there without a shooter, so both are checked. The tier is passed on as given,
  // with no range check here.
  if (!level || !level->GetShooter()) return;
  level->GetShooter()->ChangePieceInShooter(tier);
}

// The first run stops the simulation, the second starts it again.
void EnablePhysicsShorcut::Execute() {
  // _enable holds the value that the next run will write, not the present state. If something else
  // changes autoSimulation, this toggle does not notice and still writes its own value.
  physics::GetSettings().autoSimulation = _enable;
  _enable = !_enable;
}

void LanguageSelectorShortCut::Execute() {
  const auto& languages = localization::Languages();
  // Without this, an empty list would reach languages[0] below.
  if (languages.empty()) return;
  const auto current =
      std::ranges::find(languages, localization::Language(), &localization::LanguageInfo::code);
  // Goes on to the next language and wraps: with three languages, index 2 leads to (2 + 1) % 3 =
  // 0. A current code that is not in the list also starts again at the first.
  const size_t next =
      current == languages.end() ? 0 : size_t(current - languages.begin() + 1) % languages.size();
  localization::SetLanguage(languages[next].code);
  // Comes after SetLanguage, so that it finds the new language already in place.
  Main::SetupTimeUtilsLanguage();
}

void ShopShortCut::Execute() { Orvalis::ServiceLocator::GetService<PromotionsSystem>()->DebugResetData(); }

void GetRandomBuildingShortcuts::Execute() {
  if (const auto city = scenes::Find<CityBuilder::CityController>()) city->BuildRandom();
}
