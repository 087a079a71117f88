#pragma once

#include <vector>

#include "engine/async/task.h"
#include "pieces/layers/piece_layer.h"
#include "pieces/model/piece_value.h"
#include "pieces/rendering/piece_layer_renderer.h"

class Collider;

// Something that wants balls of given values, one after the other. PieceBallEaterSystem feeds it.
class IBallEater {
 public:
  virtual ~IBallEater() = default;
  // How many balls it still wants.
  virtual int Lives() const = 0;
  virtual bool IsEnabled() const = 0;
  virtual bool CanEatPiece(PieceValue value) const = 0;
  // The callback comes once the ball is down and the next one is wanted; never if the eater goes first.
  virtual void EatBall(Piece& piece, Action onEatCallback) = 0;
  virtual void OnDamaged() = 0;
  // Only the sound and the effect: the caller removes it.
  virtual void DestroyBallEater() = 0;
};

// The look of a ball eater.
class BallEaterRenderer : public PieceLayerRenderer {
 public:
  virtual void Init(int /*health*/) {}
  virtual void InitForUi(UIType) {}
  virtual void ResetFromUi() {}
  virtual void OnDamaged(int /*currentHealth*/) {}
  virtual void DestroyEffect() {}
  virtual void EatBall(Piece& piece, Action eatBallCallback) = 0;
  virtual void UpdateBallToEat(PieceValue value) = 0;

 protected:
  // Makes a display ball look like that value, and gives its colour.
  static Color ShowWanted(MeshRenderer& ball, PieceValue value);
  // Carries the ball to the mouth on an arc, shrinking it. Ends as usual if the ball is removed on its way.
  static Task<> Swallow(Ref<Piece> piece, Ref<Node> mouth, Action onEnd);
};

// Dots in a row that count the balls an eater still wants, from two on.
class LivesDots {
 public:
  static constexpr int kMostDots = 6;
  void Build(Node& parent, Vec3 center, float spacing, float radius);
  void Show(int lives) const;

 private:
  std::vector<Ref<Node>> _dots;
  Vec3 _center{0};
  float _spacing = 0;
};

// An eater's way through its list of values, for layers and board objects alike.
class BallEaterCommonBase {
 public:
  using Values = std::vector<PieceValue>;

  explicit BallEaterCommonBase(Ref<BallEaterRenderer> renderer = nullptr) : _ballEaterRenderer(renderer) {}

  int CurrentIndex() const { return _currentIndex; }
  int Lives(const Values& ballsToEat) const { return static_cast<int>(ballsToEat.size()) - _currentIndex; }
  bool CanEatPiece(PieceValue value, bool acting, const Values& ballsToEat) const;
  void OnBallEaten(std::string_view soundEatBall, const Values& ballsToEat);
  void SetNextBallToEat(const Values& ballsToEat) const;
  // Skips the wanted ball, as a hammer blow does.
  void UpdateToNextBall(const Values& ballsToEat);
  void DestroyBallEater() const;

 private:
  int _currentIndex = 0;
  Ref<BallEaterRenderer> _ballEaterRenderer;
};

// What the definitions of all ball-eater layers share.
class PieceLayerBallEaterDefBase : public PieceLayerDef {
 public:
  bool Kinematic() const { return _kinematic; }
  void SetKinematic(bool kinematic) { _kinematic = kinematic; }
  const std::vector<PieceValue>& BallsToEat() const { return _ballsToEat; }
  void AddBallToEat(PieceValue value) { _ballsToEat.push_back(value); }
  bool IsOK() const override { return !_ballsToEat.empty(); }
  void Fields(Archive& archive) override;

 private:
  bool _kinematic = false;
  std::vector<PieceValue> _ballsToEat;
};

// The family of layers that eat balls. Their renderer is a BallEaterRenderer.
class PieceLayerBallEaterBase : public PieceLayer, public IBallEater {
 public:
  int Lives() const override { return _ballEaterCommon.Lives(BallsToEat()); }
  bool IsEnabled() const override { return PieceLayer::IsEnabled(); }
  bool CanEatPiece(PieceValue value) const override;
  void EatBall(Piece& piece, Action onEatCallback) override;
  void OnDamaged() override { GetBallEaterRenderer().OnDamaged(Lives()); }
  void DestroyBallEater() override { _ballEaterCommon.DestroyBallEater(); }
  void ResetFromUi() override { GetBallEaterRenderer().ResetFromUi(); }

 protected:
  void OnEnableLayer() override;
  void OnInitForUi(UIType uiType) override { GetBallEaterRenderer().InitForUi(uiType); }
  BallEaterRenderer& GetBallEaterRenderer() const;

  Ref<Collider> _collider;
  std::string _soundEatBall;

 private:
  const PieceLayerBallEaterDefBase& EaterDef() const;
  const std::vector<PieceValue>& BallsToEat() const { return EaterDef().BallsToEat(); }
  void OnBallEaten(const Action& onEatCallback);

  BallEaterCommonBase _ballEaterCommon;
};
