#include "playtest/bot.h"

#include "board/launcher/shooter.h"
#include "board/merge/piece_merge_selector.h"
#include "board/objects/portals/portal.h"
#include "board/pieces/pieces_manager.h"
#include "core/tuning/game_data.h"
#include "core/utils/layers.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/rules/goals/goal_definition.h"
#include "level/rules/goals/goals_system.h"
#include "pieces/layers/ball_eaters/ball_eater.h"
#include "pieces/live/piece.h"

namespace {

constexpr float kAimStep = 0.1f;
constexpr float kPathStep = 0.15f;
constexpr int kMostPathSteps = 120;
// Each step that the ball rolls makes the rest of the guess this much less sure.
constexpr float kRollCertainty = 0.93f;
// How far from a merge its neighbours feel it.
constexpr float kChainGap = 0.45f;
// A falling ball can slip past the rim of the magnet's reach between two steps.
constexpr float kSureReach = 0.6f;
constexpr float kGrowth = 1.12f;
// How near a glowing portal's mouth a ball must come to be taken.
constexpr float kMouthReach = 0.6f;
constexpr int kMostPassages = 2;
// A portal lets a ball out this far along its facing, and throws it on from there.
constexpr float kExitReach = 1;
constexpr int kMostFlightSteps = 200;

// What the bot likes.
constexpr float kMergeWorth = 10;
constexpr float kTierWorth = 2;
constexpr float kBlockerWorth = 3;
constexpr float kGoalWorth = 12;
// Making a value that a goal asks for.
constexpr float kReachWorth = 25;
constexpr float kBesideDoubleWorth = 3;
constexpr float kBuryingCost = 2;
constexpr float kDepthWorth = 0.15f;

// A piece as the eye takes it in.
struct Seen {
  Vec3 position;
  float radius = 0;
  int tier = 0;
  bool merges = false;
  bool isGoal = false;

  float GapTo(Vec3 centre, float otherRadius) const {
    return glm::distance(position, centre) - radius - otherRadius;
  }
};

// A glowing portal and the one that its balls come out of.
struct Passage {
  Vec3 mouth;
  Vec3 facing;
  Vec3 exit;
  Vec3 exitFacing;

  bool Takes(Vec3 position) const {
    return glm::distance(position, mouth) < kMouthReach && glm::dot(facing, position - mouth) > 0;
  }
  // A ball that has just come out of a portal falls back through its mouth untaken.
  bool IsExitOf(const Passage& other) const { return other.exit == mouth; }
};

std::vector<Passage> Passages() {
  std::vector<Passage> passages;
  for (const Ref<PortalsTemplate>& set : scenes::FindAll<PortalsTemplate>()) {
    for (const Ref<Portal>& portal : scenes::FindAll<Portal>()) {
      const Ref<Portal> exit = portal->IsPortalActive() ? set->ExitFor(*portal) : nullptr;
      if (!exit || std::ranges::find(set->GetMembersID(), portal->GetID()) == set->GetMembersID().end())
        continue;
      passages.push_back({portal->GetNode().Position(), portal->GetNode().Up(), exit->GetNode().Position(),
                          exit->GetNode().Up()});
    }
  }
  return passages;
}

bool IsGoal(const Piece& piece, const GoalList& goals) {
  return !piece.IsBall() && std::ranges::any_of(goals, [&piece](const auto& goal) {
    return goal->Amount() > 0 && goal->PieceDef().HasLayer(piece.ActiveLayer()->LayerType());
  });
}

// The values that the goal panel still asks the player to make, and those that locks, pigs and presents show.
std::vector<int> WantedTiers(const LevelsBasedGameplay& gameplay) {
  std::vector<int> tiers;
  for (const auto& goal : gameplay.GetGoalsSystem().CurrentGoals()) {
    if (goal->Amount() > 0 && goal->GetGoalType() == GoalType::Reach)
      tiers.push_back(goal->PieceDef().GetPieceValue().GetTierGlobal());
  }
  for (const Ref<Piece>& piece : gameplay.GetPiecesManager().GameplayPieces()) {
    const auto* eater =
        piece->HasActiveLayer() ? dynamic_cast<const IBallEater*>(&*piece->ActiveLayer()) : nullptr;
    if (!eater || !eater->IsEnabled() || !piece->GetNode().IsActive()) continue;
    for (int tier = PieceValue::TIER_FIRST_SCALE_START; tier <= PieceValue::TIER_SCALE_END; ++tier) {
      if (eater->CanEatPiece(PieceValue::CreatePieceValueFromGlobalTier(tier))) tiers.push_back(tier);
    }
  }
  return tiers;
}

// Guesses what comes of dropping the launcher's piece at one place or another.
class Forecast {
 public:
  Forecast(const LevelsBasedGameplay& gameplay, const Piece& shot)
      : _radius(shot.PieceScale().x / 2),
        _tier(shot.Value().GetTierGlobal()),
        _launcherHeight(shot.Position().y),
        _shotSpeed(GameData::Get().ShooterData()._shootSpeed),
        _wantedTiers(WantedTiers(gameplay)),
        _passages(Passages()) {
    for (const Ref<Piece>& piece : gameplay.GetPiecesManager().GameplayPieces()) {
      // Pieces of the rooms below are hidden until their room is reached.
      if (piece->GetPieceLogic().IsInShooter() || piece->IsDisabled() || !piece->GetNode().IsActive())
        continue;
      _board.push_back({piece->Position(), piece->GetPiecePhysics().GetPieceCollider().BoundingSphereRadius(),
                        piece->Value().GetTierGlobal(), PieceMergeSelector::IsMergeable(*piece),
                        IsGoal(*piece, gameplay.GetGoalsSystem().CurrentGoals())});
    }
  }

  float WorthOfDrop(Vec3 position) const {
    float certainty = 1;
    int passagesTaken = 0;
    const Passage* lastTaken = nullptr;
    for (int step = 0; step < kMostPathSteps; ++step) {
      if (passagesTaken < kMostPassages) {
        const auto passage = std::ranges::find_if(_passages, [&](const Passage& p) {
          return p.Takes(position) && !(lastTaken && p.IsExitOf(*lastTaken));
        });
        if (passage != _passages.end()) {
          // The ball leaves with the speed that it came in with, along the exit's facing.
          position = Flown(passage->exit + passage->exitFacing * kExitReach,
                           passage->exitFacing * SpeedAt(position));
          certainty *= kRollCertainty;
          ++passagesTaken;
          lastTaken = &*passage;
        }
      }
      if (const Seen* partner = Nearest(_tier, position, _radius, _magnet * kSureReach)) {
        return certainty * WorthOfMerge(position, *partner);
      }
      const std::optional<Vec3> way = WayOn(position);
      if (!way) break;
      if (*way != axis::Down) certainty *= kRollCertainty;
      position += *way * kPathStep;
    }
    return WorthOfResting(position);
  }

 private:
  // Straight down or along what it lies on; none once it is wedged or on the level.
  std::optional<Vec3> WayOn(Vec3 position) const {
    const auto obstacle = Obstacle(position, axis::Down);
    if (!obstacle) return axis::Down;
    const Vec3 normal = obstacle->normal;
    if (std::abs(normal.x) < 0.05f) return std::nullopt;
    const Vec3 along = Vec3(normal.y, -normal.x, 0) * math::Sign(normal.x);
    return Obstacle(position, along) ? std::nullopt : std::optional(along);
  }

  std::optional<physics::Hit> Obstacle(Vec3 position, Vec3 direction, float reach = kPathStep * 1.05f) const {
    const physics::Filter solids{Layers::Mask(Layers::PIECE_INT, Layers::BORDER_INT, Layers::CHAIN_INT),
                                 physics::Triggers::Ignore};
    return physics::SphereCast(position, _radius * 0.97f, direction, reach, solids);
  }

  // How fast the ball goes once it has fallen from the launcher to that height.
  float SpeedAt(Vec3 position) const {
    const float fall = std::max(_launcherHeight - position.y, 0.0f);
    return std::sqrt(_shotSpeed * _shotSpeed - 2 * physics::GetSettings().gravity.y * fall);
  }

  // Where a ball thrown from there first meets a partner or something solid.
  Vec3 Flown(Vec3 position, Vec3 velocity) const {
    const Vec3 gravity = physics::GetSettings().gravity;
    for (int step = 0; step < kMostFlightSteps; ++step) {
      if (Nearest(_tier, position, _radius, _magnet * kSureReach)) break;
      const float time = kPathStep / std::max(glm::length(velocity), 1.0f);
      const Vec3 move = velocity * time + gravity * (time * time / 2);
      if (const auto hit = Obstacle(position, glm::normalize(move), glm::length(move)))
        return position + glm::normalize(move) * hit->distance;
      position += move;
      velocity += gravity * time;
    }
    return position;
  }

  const Seen* Nearest(int tier, Vec3 centre, float radius, float widestGap) const {
    const Seen* nearest = nullptr;
    for (const Seen& piece : _board) {
      if (!piece.merges || piece.tier != tier || piece.GapTo(centre, radius) > widestGap) continue;
      nearest = &piece;
      widestGap = piece.GapTo(centre, radius);
    }
    return nearest;
  }

  // With the whole chain that follows from it. `position` is where the partner is met.
  float WorthOfMerge(Vec3 position, const Seen& partner) const {
    const Seen* nearDouble = Nearest(partner.tier + 1, position, partner.radius, kChainGap);
    const bool growsHere =
        nearDouble && nearDouble->GapTo(position, 0) < nearDouble->GapTo(partner.position, 0);
    const float towardsPartner = GameData::Get().MergeData().mergePositionPoint;
    position = math::Lerp(position, partner.position, growsHere ? towardsPartner : 1 - towardsPartner);

    const int tier = partner.tier + 1;
    const float radius = partner.radius * kGrowth;
    float worth = kMergeWorth + kTierWorth * float(tier - _tier);
    if (std::ranges::find(_wantedTiers, tier) != _wantedTiers.end()) worth += kReachWorth;
    // A trophy is collected by merging with it.
    if (partner.isGoal) worth += kGoalWorth;
    for (const Seen& piece : _board) {
      if (piece.merges || piece.GapTo(position, radius) > kChainGap) continue;
      worth += piece.isGoal ? kGoalWorth : kBlockerWorth;
    }
    // The new ball sinks into the partner's place.
    for (const Vec3& place : {position, partner.position}) {
      if (const Seen* next = Nearest(tier, place, radius, _magnet)) return worth + WorthOfMerge(place, *next);
    }
    return worth + WorthOfCompany(partner.position, radius, tier);
  }

  float WorthOfResting(Vec3 position) const {
    return kDepthWorth * (_launcherHeight - position.y) + WorthOfCompany(position, _radius, _tier);
  }

  // Best beside its double or a goal, where a later merge does good; worst on top of smaller balls.
  float WorthOfCompany(Vec3 position, float radius, int tier) const {
    float worth = 0;
    for (const Seen& piece : _board) {
      if (piece.GapTo(position, radius) > _magnet || piece.position == position) continue;
      if (piece.isGoal) worth += kBesideDoubleWorth / 2;
      if (!piece.merges) continue;
      if (piece.tier == tier + 1) worth += kBesideDoubleWorth;
      if (piece.tier < tier && piece.position.y < position.y - radius / 2) worth -= kBuryingCost;
    }
    return worth;
  }

  std::vector<Seen> _board;
  float _radius;
  int _tier;
  float _launcherHeight;
  float _shotSpeed;
  std::vector<int> _wantedTiers;
  std::vector<Passage> _passages;
  float _magnet = GameData::Get().MergeData().magnetSize;
};

}  // namespace

Bot::Bot(Style style, float spot) : _style(style), _spot(spot), _random(platform::Options().seed) {}

float Bot::ChooseShot(const LevelsBasedGameplay& gameplay) {
  const Piece& shot = *gameplay.GetShooter()->CurrentPieces().at(0);
  const float limit = GameData::Get().ShooterData().clampXPosition - shot.PieceScale().x / 2;
  if (_style == Style::Random) return _random.Range(-limit, limit);
  if (_style == Style::Spot) return std::clamp(_spot, -limit, limit);

  const Forecast forecast(gameplay, shot);
  std::vector<float> worths;
  for (float x = -limit; x <= limit; x += kAimStep)
    worths.push_back(forecast.WorthOfDrop({x, shot.Position().y, 0}));

  // A place counts with its neighbours, so that the aim is at the middle of a good stretch.
  const int last = static_cast<int>(worths.size()) - 1;
  const auto safeWorth = [&](int i) {
    return 2 * worths[i] + worths[std::max(i - 1, 0)] + worths[std::min(i + 1, last)];
  };
  int best = _random.Range(0, last + 1);
  for (int i = 0; i <= last; ++i) {
    if (safeWorth(i) > safeWorth(best)) best = i;
  }
  return -limit + kAimStep * float(best);
}
