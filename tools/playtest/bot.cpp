#include "playtest/bot.h"

#include "board/launcher/shooter.h"
#include "board/merge/piece_merge_selector.h"
#include "board/objects/obstacles/obstacle.h"
#include "board/objects/obstacles/turn_based_rotator.h"
#include "board/objects/portals/portal.h"
#include "board/pieces/pieces_manager.h"
#include "core/tuning/game_data.h"
#include "core/utils/layers.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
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
// The drag that shoots takes this long, while what turns by itself goes on turning.
constexpr float kAimingSeconds = 3.0f / 60;
// A ball held where turning arms sweep waits for them in steps of this long, up to the most.
constexpr float kWaitStep = 0.05f;
constexpr float kMostWait = 1.5f;
// A cast at an arm looks for it at points this far apart.
constexpr float kArmProbeGap = 0.03f;
// What arms that turn after shots throw could land anywhere.
constexpr float kThrowCertainty = 0.5f;
// Freely turning arms tip under a ball by steps of this many degrees, up to the most, unless it lies this
// near over the hub; a ball this near an arm lies on it.
constexpr float kYieldStep = 10;
constexpr float kMostYield = 180;
constexpr float kBalanced = 0.1f;
constexpr float kTouch = kPathStep * 1.05f;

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

// A capsule's core, from one end's centre to the other's.
struct Segment {
  Vec3 from;
  Vec3 to;
  float radius = 0;

  Vec3 ClosestTo(Vec3 point) const {
    const Vec3 along = to - from;
    const float length = glm::dot(along, along);
    return from + along * (length > 0 ? std::clamp(glm::dot(point - from, along) / length, 0.0f, 1.0f) : 0);
  }
  float GapTo(Vec3 centre, float otherRadius) const {
    return glm::distance(centre, ClosestTo(centre)) - radius - otherRadius;
  }

  // As a sphere cast would meet it; not where the sphere starts in it.
  std::optional<physics::Hit> Cast(Vec3 origin, float sphereRadius, Vec3 direction, float reach) const {
    if (GapTo(origin, sphereRadius) < 0) return std::nullopt;
    const int probes = std::max(1, static_cast<int>(std::ceil(reach / kArmProbeGap)));
    float clear = 0;
    for (int probe = 1; probe <= probes; ++probe) {
      float met = reach * float(probe) / float(probes);
      if (GapTo(origin + direction * met, sphereRadius) >= 0) {
        clear = met;
        continue;
      }
      for (int halving = 0; halving < 5; ++halving) {
        const float middle = (clear + met) / 2;
        (GapTo(origin + direction * middle, sphereRadius) < 0 ? met : clear) = middle;
      }
      const Vec3 centre = origin + direction * met;
      const Vec3 normal = math::Normalized(centre - ClosestTo(centre));
      return physics::Hit{nullptr, ClosestTo(centre) + normal * radius, normal, met};
    }
    return std::nullopt;
  }
};

// The rigid arms of a hub that turns: steadily, a while after each shot, or as a ball's weight pushes it
// round, as a player sees them go. Flexible arms stay in the physics world as they stand.
class TurningArms {
 public:
  static std::vector<TurningArms> OnBoard() {
    std::vector<TurningArms> found;
    for (const Ref<Obstacle>& obstacle : scenes::FindAll<Obstacle>()) {
      const auto* def = dynamic_cast<const ObstacleDef*>(obstacle->GetEditorTemplateDef().get());
      if (!def || !obstacle->Rotor().IsActive()) continue;
      TurningArms arms;
      if (def->IsConstantRotator()) {
        arms._steadySpeed = def->RotationSpeed();
        if (arms._steadySpeed == 0) continue;
      } else if (def->IsTurnBased()) {
        const TurnBasedRotator& rotator = obstacle->TurnBased();
        arms._turnSpeed = rotator.Params()._rotationSpeed;
        arms._turnLeft = rotator.TurnLeft();
        arms._nextJump = rotator.NextJump();
        arms._wait = rotator.Params()._waitTimeBeforeTurn;
        if (arms._turnSpeed <= 0 || (arms._turnLeft == 0 && arms._nextJump == 0)) continue;
      } else {
        arms._yields = true;
      }
      arms._hub = obstacle->Rotor().Position();
      for (const Ref<CapsuleCollider>& bar : obstacle->Rotor().GetAllInChildren<CapsuleCollider>()) {
        if (bar->IsEnabled()) arms.Add(*bar);
      }
      if (!arms._bars.empty()) found.push_back(std::move(arms));
    }
    return found;
  }

  bool Owns(const Collider& collider) const {
    return std::ranges::find(_colliders, &collider) != _colliders.end();
  }
  Vec3 Hub() const { return _hub; }
  // Turned by the weight of what lies on them, not by themselves.
  bool Yields() const { return _yields; }
  // A turn after shots throws what lies on the arms far and fast.
  bool Throws() const { return _turnSpeed > 0; }

  // Where the arms will be that long after the shot, once turned by that much more.
  std::vector<Segment> At(float seconds, float pushedRound) const {
    const Quat turn = math::AngleAxis(Turned(seconds) + pushedRound, axis::Forward);
    std::vector<Segment> bars = _bars;
    for (Segment& bar : bars) {
      bar.from = _hub + turn * (bar.from - _hub);
      bar.to = _hub + turn * (bar.to - _hub);
    }
    return bars;
  }

  // Whether a ball that lies there then will yet be swept or let go.
  bool WillMove(Vec3 position, float radius, float seconds) const {
    if (_yields || glm::distance(position, _hub) > _reach + radius) return false;
    if (_steadySpeed != 0) return true;
    const float turnLeftFor = std::abs(_turnLeft) / _turnSpeed - kAimingSeconds;
    return seconds < std::max(turnLeftFor, _wait + std::abs(_nextJump) / _turnSpeed);
  }

 private:
  void Add(const CapsuleCollider& bar) {
    const Node& node = bar.GetNode();
    const float radius = bar.Radius() * std::abs(node.WorldScale().x);
    const Vec3 along = bar.GetDirection() == CapsuleCollider::Direction::X   ? axis::Right
                       : bar.GetDirection() == CapsuleCollider::Direction::Y ? axis::Up
                                                                             : axis::Forward;
    const Vec3 core = along * std::max(bar.Height() / 2 - bar.Radius(), 0.0f);
    const Segment segment{node.TransformPoint(bar.Center() - core), node.TransformPoint(bar.Center() + core),
                          radius};
    _bars.push_back(segment);
    _colliders.push_back(&bar);
    _reach = std::max(
        {_reach, glm::distance(segment.from, _hub) + radius, glm::distance(segment.to, _hub) + radius});
  }

  // Degrees about the world's z axis, as the game turns it.
  float Turned(float seconds) const {
    if (_steadySpeed != 0) return _steadySpeed * (kAimingSeconds + seconds);
    const auto part = [this](float degrees, float turning) {
      return math::Sign(degrees) * std::min(std::abs(degrees), _turnSpeed * std::max(turning, 0.0f));
    };
    return part(_turnLeft, kAimingSeconds + seconds) + part(_nextJump, seconds - _wait);
  }

  Vec3 _hub{0};
  std::vector<Segment> _bars;  // As they stand now.
  std::vector<const Collider*> _colliders;
  float _reach = 0;
  bool _yields = false;
  float _steadySpeed = 0;  // Degrees a second.
  // Of a hub that turns after shots.
  float _turnSpeed = 0;
  float _turnLeft = 0;
  float _nextJump = 0;
  float _wait = 0;
};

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
        _passages(Passages()),
        _turningArms(TurningArms::OnBoard()) {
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
    Path path{.pushedRound = std::vector<float>(_turningArms.size(), 0)};
    float waited = 0;
    bool thrown = false;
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
                           passage->exitFacing * SpeedAt(position), path);
          certainty *= kRollCertainty;
          ++passagesTaken;
          lastTaken = &*passage;
        }
      }
      if (const TurningArms* pusher = PushedByArms(position, path)) {
        certainty *= pusher->Throws() && !std::exchange(thrown, true) ? kThrowCertainty : kRollCertainty;
      }
      if (const Seen* partner = Nearest(_tier, position, _radius, _magnet * kSureReach)) {
        return certainty * WorthOfMerge(position, *partner);
      }
      const std::optional<Vec3> way = WayOn(position, path);
      if (!way) {
        if (GiveWay(position, path)) {
          certainty *= kRollCertainty;
          continue;
        }
        // Arms that turn by themselves may yet tip it off, or sweep it on.
        if (waited >= kMostWait || !WillArmsMove(position, path.seconds)) break;
        path.seconds += kWaitStep;
        waited += kWaitStep;
        continue;
      }
      if (*way != axis::Down) certainty *= kRollCertainty;
      position += *way * kPathStep;
      path.seconds += kPathStep / SpeedAt(position);
    }
    return WorthOfResting(position);
  }

 private:
  // Where a forecast ball has got to: the time since the shot, and how far it has pushed each set of arms
  // that yields.
  struct Path {
    float seconds = 0;
    std::vector<float> pushedRound;  // Degrees, by the index of the arms.
  };

  std::vector<Segment> ArmsAt(size_t index, const Path& path) const {
    return _turningArms[index].At(path.seconds, path.pushedRound[index]);
  }

  // Straight down or along what it lies on; none once it is wedged or on the level.
  std::optional<Vec3> WayOn(Vec3 position, const Path& path) const {
    const auto obstacle = Obstacle(position, axis::Down, path);
    if (!obstacle) return axis::Down;
    const Vec3 normal = obstacle->normal;
    if (std::abs(normal.x) < 0.05f) return std::nullopt;
    const Vec3 along = Vec3(normal.y, -normal.x, 0) * math::Sign(normal.x);
    return Obstacle(position, along, path) ? std::nullopt : std::optional(along);
  }

  // What a ball there meets first, with the turning arms where they will be at that time.
  std::optional<physics::Hit> Obstacle(Vec3 position, Vec3 direction, const Path& path,
                                       float reach = kPathStep * 1.05f) const {
    const physics::Filter solids{Layers::Mask(Layers::PIECE_INT, Layers::BORDER_INT, Layers::CHAIN_INT),
                                 physics::Triggers::Ignore};
    const float radius = _radius * 0.97f;
    std::optional<physics::Hit> nearest;
    for (const physics::Hit& hit : physics::SphereCastAll(position, radius, direction, reach, solids)) {
      if (std::ranges::none_of(_turningArms,
                               [&](const TurningArms& arms) { return arms.Owns(*hit.collider); })) {
        nearest = hit;
        break;
      }
    }
    for (size_t index = 0; index < _turningArms.size(); ++index) {
      for (const Segment& bar : ArmsAt(index, path)) {
        const auto hit = bar.Cast(position, radius, direction, reach);
        if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
      }
    }
    return nearest;
  }

  // A turning arm that comes to where the ball is pushes it out of its way; the last arms that did.
  const TurningArms* PushedByArms(Vec3& position, const Path& path) const {
    const TurningArms* pusher = nullptr;
    for (size_t index = 0; index < _turningArms.size(); ++index) {
      for (const Segment& bar : ArmsAt(index, path)) {
        if (bar.GapTo(position, _radius) >= 0) continue;
        const Vec3 core = bar.ClosestTo(position);
        const Vec3 away = math::Normalized(position - core);
        if (away == Vec3(0)) continue;
        position = core + away * (bar.radius + _radius);
        pusher = &_turningArms[index];
      }
    }
    return pusher;
  }

  // Arms that turn freely tip under a ball that lies on them off the hub; whether some did.
  bool GiveWay(Vec3 position, Path& path) const {
    for (size_t index = 0; index < _turningArms.size(); ++index) {
      const TurningArms& arms = _turningArms[index];
      const float side = position.x - arms.Hub().x;
      float& pushedRound = path.pushedRound[index];
      if (!arms.Yields() || std::abs(side) < kBalanced || std::abs(pushedRound) >= kMostYield) continue;
      const auto bars = ArmsAt(index, path);
      if (std::ranges::none_of(bars,
                               [&](const Segment& bar) { return bar.GapTo(position, _radius) < kTouch; }))
        continue;
      // A weight right of the hub turns it clockwise, which is the negative way about the z axis.
      pushedRound -= math::Sign(side) * kYieldStep;
      return true;
    }
    return false;
  }

  bool WillArmsMove(Vec3 position, float seconds) const {
    return std::ranges::any_of(
        _turningArms, [&](const TurningArms& arms) { return arms.WillMove(position, _radius, seconds); });
  }

  // How fast the ball goes once it has fallen from the launcher to that height.
  float SpeedAt(Vec3 position) const {
    const float fall = std::max(_launcherHeight - position.y, 0.0f);
    return std::sqrt(_shotSpeed * _shotSpeed - 2 * physics::GetSettings().gravity.y * fall);
  }

  // Where a ball thrown from there first meets a partner or something solid; the path's time goes on with it.
  Vec3 Flown(Vec3 position, Vec3 velocity, Path& path) const {
    const Vec3 gravity = physics::GetSettings().gravity;
    for (int step = 0; step < kMostFlightSteps; ++step) {
      if (Nearest(_tier, position, _radius, _magnet * kSureReach)) break;
      const float time = kPathStep / std::max(glm::length(velocity), 1.0f);
      const Vec3 move = velocity * time + gravity * (time * time / 2);
      if (const auto hit = Obstacle(position, glm::normalize(move), path, glm::length(move)))
        return position + glm::normalize(move) * hit->distance;
      position += move;
      velocity += gravity * time;
      path.seconds += time;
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
  std::vector<TurningArms> _turningArms;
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
