#include "playtest/board_commands.h"

#include "board/launcher/shooter.h"
#include "board/pieces/pieces_manager.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "economy/products/product_package_definition.h"
#include "engine/engine.h"
#include "level/controller/level_snapshot.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/rules/lives/lives_system.h"
#include "pieces/live/piece.h"
#include "playtest/bot.h"
#include "playtest/commands.h"
#include "playtest/interface_commands.h"
#include "playtest/playtest.h"

namespace {

// The screens that a lost level brings, each with the tap of a player who will not give up: no moves
// bought, another try, lives refilled for coins when they run out, and no pre-level booster. A weekly race
// that starts as the level is lost shows its start, and first asks for a name if none was chosen.
constexpr std::pair<std::string_view, std::string_view> kAnswersToALoss[] = {
    {"PlayerInfoScreen", "PlayerInfoScreen/Continue"},
    {"WeeklyRaceStartScreen", "WeeklyRaceStartScreen/Start"},
    {"EGPScreenRV", "EGPScreenRV/Close"},
    {"LoseLevelScreen", "LoseLevelScreen/Retry"},
    {"NoMoreLivesScreen", "NoMoreLivesScreen/Refill"},
    {"PreLevelBoostersPopup", "PreLevelBoostersPopup/Play"},
};
constexpr int kMostTries = 10;

bool IsPlaying() { return GameplayStateVariable::Current() == GameplayState::Playing; }
double Rounded(float value) { return std::round(double(value) * 1000) / 1000; }

// "greedy", "random", or "spot X", which drops every ball at world X.
Bot ReadBot(Arguments& arguments) {
  const std::string style = arguments.Word();
  if (style != "greedy" && style != "random" && style != "spot")
    throw CommandError("expected greedy, random or spot X");
  const float spot = style == "spot" ? static_cast<float>(arguments.Number()) : 0;
  if (!IsPlaying()) throw CommandError("no level is being played");
  if (style == "spot") return Bot(Bot::Style::Spot, spot);
  return Bot(style == "greedy" ? Bot::Style::Greedy : Bot::Style::Random);
}

// Shoots until the level ends; whether it was won.
bool PlayOut(Playtest& playtest, Bot& bot) {
  while (IsPlaying()) {
    const double impatientAt = frame::Time() + kBotPatienceSeconds;
    try {
      playtest.RunUntil([&] { return !IsPlaying() || MayShoot(impatientAt); },
                        "the launcher, or the end of the level");
    } catch (const CommandError&) {
      // The bot follows no tutorial, and one that stands in its way is what a script most often meets.
      const std::optional<std::string> tutorial = RunningTutorial();
      if (!tutorial) throw;
      throw CommandError(fmt::format(
          "the tutorial {} holds the launcher; follow it with taps first, or start with --no-tutorials",
          *tutorial));
    }
    try {
      if (IsPlaying()) ShootAt(playtest, bot.ChooseShot(*LevelsBasedGameplay::Current()));
    } catch (const CommandError&) {
      // The level, or its room, may end while the finger is down.
      if (IsLauncherReady()) throw;
    }
  }
  return GameplayStateVariable::Current() != GameplayState::Lose;
}

void Autoplay(Playtest& playtest, Arguments& arguments, Json& answer) {
  Bot bot = ReadBot(arguments);
  answer.Set("won", PlayOut(playtest, bot));
  answer.Set("movesLeft", LevelSnapshot::Get().RemainingMoves());
}

const std::string_view* AnswerToALoss(const std::string& screen) {
  const auto answer = std::ranges::find(kAnswersToALoss, screen, [](const auto& pair) { return pair.first; });
  return answer == std::end(kAnswersToALoss) ? nullptr : &answer->second;
}

// A refill that the player cannot pay opens the shop, where a bot would wait for ever: with no lives and too
// few coins, no player goes on.
void CheckRefillIsPaid() {
  const int price = Orvalis::ServiceLocator::GetService<LivesSystem>()->FullLivesProduct()->WholePrice();
  const int coins = PlayerData::Current().GetCoinsData().Coins();
  if (coins < price)
    throw CommandError(fmt::format(
        "the lives ran out, and the player has too few coins for their refill: {} of the {} it costs", coins,
        price));
}

// Taps through the screens of a lost level until it is being played again; the lives refilled on the way.
int TryAgain(Playtest& playtest) {
  int refills = 0;
  while (!IsPlaying()) {
    try {
      playtest.RunUntil([] { return IsPlaying() || AnswerToALoss(TopScreen()); },
                        "a screen of the lost level, or the level again");
    } catch (const CommandError& error) {
      // A screen that the bot has no answer for is what a script most often needs to know.
      const std::string open = TopScreen();
      if (open.empty()) throw;
      throw CommandError(fmt::format("{}; {} is open, which the bot does not answer", error.what(), open));
    }
    if (IsPlaying()) break;
    const std::string screen = TopScreen();
    if (screen == "NoMoreLivesScreen") {
      CheckRefillIsPaid();
      ++refills;
    }
    TapButton(playtest, std::string(*AnswerToALoss(screen)));
    playtest.RunUntil([&] { return TopScreen() != screen; }, fmt::format("{} to close", screen));
  }
  return refills;
}

void Win(Playtest& playtest, Arguments& arguments, Json& answer) {
  Bot bot = ReadBot(arguments);
  int tries = 1;
  int refills = 0;
  while (!PlayOut(playtest, bot)) {
    if (tries == kMostTries) throw CommandError(fmt::format("the level was lost {} times", tries));
    ++tries;
    refills += TryAgain(playtest);
  }
  answer.Set("tries", tries);
  answer.Set("refills", refills);
  answer.Set("movesLeft", LevelSnapshot::Get().RemainingMoves());
}

Json Describe(const Piece& piece) {
  Json layers = Json::Array();
  int health = 0;
  for (const Ref<PieceLayer>& layer : piece.GetPieceLayers().Layers()) {
    if (layer->IsDisabled()) continue;
    layers.Add(ToString(layer->LayerType()));
    const auto* blocker = dynamic_cast<const PieceLayerBlockerDef*>(layer->GetPieceLayerDef().get());
    health = blocker ? blocker->Health() : 0;
  }
  return Json::Object({{"id", piece.Id()},
                       {"value", piece.Value().GetPieceValueString()},
                       {"layers", layers},
                       {"health", health},
                       {"x", Rounded(piece.Position().x)},
                       {"y", Rounded(piece.Position().y)},
                       {"size", Rounded(piece.PieceScale().x)},
                       {"asleep", piece.GetPiecePhysics().IsSleeping()}});
}

void DescribeBoard(Json& state) {
  Json pieces = Json::Array();
  Json held = Json::Array();
  Json heldLayers = Json::Array();
  if (const Ref<Shooter> launcher = CurrentLauncher()) {
    for (const Ref<Piece>& piece : LevelsBasedGameplay::Current()->GetPiecesManager().GameplayPieces()) {
      if (!piece->GetPieceLogic().IsInShooter() && !piece->IsDisabled()) pieces.Add(Describe(*piece));
    }
    for (const Ref<Piece>& piece : launcher->CurrentPieces()) {
      held.Add(piece->Value().GetPieceValueString());
      heldLayers.Add(piece->HasActiveLayer() ? ToString(piece->ActiveLayer()->LayerType()) : "");
    }
  }
  state.Set("pieces", pieces);
  state.Set("launcher", held);
  state.Set("launcherLayers", heldLayers);
}

}  // namespace

void ShootAt(Playtest& playtest, float x) {
  if (!DragAndShoot(x, [&playtest] { playtest.Step(); })) throw CommandError("the launcher did not shoot");
}

void AddBoardCommands(Playtest& playtest) {
  playtest.AddCommand("shoot", [&playtest](Arguments& arguments, Json&) {
    const auto x = static_cast<float>(arguments.Number());
    playtest.RunUntil(IsLauncherReady, "the launcher");
    ShootAt(playtest, x);
  });
  playtest.AddCommand(
      "autoplay", [&playtest](Arguments& arguments, Json& answer) { Autoplay(playtest, arguments, answer); });
  playtest.AddCommand("win",
                      [&playtest](Arguments& arguments, Json& answer) { Win(playtest, arguments, answer); });
  playtest.AddCondition("ready", [](Arguments&) { return IsLauncherReady; });
  playtest.AddCondition("rest", [](Arguments&) { return IsBoardAtRest; });
  playtest.AddState(DescribeBoard);
}
