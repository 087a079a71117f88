#pragma once

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "pieces/rendering/piece_layer_broken_renderer.h"

// The piece of a blocker's art that stands for one life. It is intact until an operation below needs the
// shattered copy; from then on they all address that copy, whatever size they ask for.
class PieceLayerLifePartBase : public Component {
 public:
  void OnCreated() override { Setup(); }
  void Setup();
  // The intact mesh: the first on or below this node.
  Ref<MeshRenderer> GetRenderer();

  bool IsEnabled() const { return GetNode().IsActiveSelf(); }
  // Showing a part makes it whole again, as a pooled layer needs.
  virtual void Enable(bool enable);
  // Whether it is shown and has not come off.
  bool IsIntact();
  void SetTextureOffset(Vec2 coordinate, ShaderId property);

  virtual void Show(std::vector<Action> animationEvents);
  virtual void SetShaderColors(Color tintColor, Color emissionColor);
  virtual void SetParentTransform(Node& parent);
  void Explode(float size, float explosionForce, float upwardsModifier, bool calculateAndUseCenter);
  void Shrink(float size, float timeBeforeShrink, float shrinkTime);
  void SetTextureOffsetOfBrokenPiece(float size, Vec2 coordinate);
  // Of the copy, if there is one.
  void SetLocalRotation(Quat rotation);

 private:
  virtual const BrokenTemplate& GetBrokenTemplate() const = 0;
  PieceLayerBrokenRenderer& CreateIfNull(float size);

  Ref<MeshRenderer> _meshRenderer;
  Ref<PieceLayerBrokenRenderer> _createdBrokenRenderer;
};

// A life part that always breaks the same way.
class PieceLayerLifePart : public PieceLayerLifePartBase {
 public:
  explicit PieceLayerLifePart(BrokenTemplate brokenRenderer) : _brokenRenderer(std::move(brokenRenderer)) {}

  // Adds a child that shows the mesh. Without a template the mesh comes off whole.
  static PieceLayerLifePart& AddChild(Node& parent, Mesh mesh, Material material = Material::Lit(),
                                      BrokenTemplate brokenRenderer = {});

 private:
  const BrokenTemplate& GetBrokenTemplate() const override { return _brokenRenderer; }

  BrokenTemplate _brokenRenderer;
};

// A life of a wall: at each Enable it takes one of several meshes at random, and breaks to match.
class PieceLayerWallLifePart : public PieceLayerLifePartBase {
 public:
  struct PieceLayerWallLifePartCandidate {
    Mesh _mesh;
    BrokenTemplate _brokenRenderer;
  };
  using Candidates = std::vector<PieceLayerWallLifePartCandidate>;

  // There must be at least one.
  explicit PieceLayerWallLifePart(Candidates candidates) : _candidates(std::move(candidates)) {}
  static PieceLayerWallLifePart& AddChild(Node& parent, Candidates candidates,
                                          Material material = Material::Lit());

  void Enable(bool enable) override;
  // These do not break a wall.
  void Show(std::vector<Action>) override {}
  void SetShaderColors(Color, Color) override {}
  void SetParentTransform(Node&) override {}

 private:
  const BrokenTemplate& GetBrokenTemplate() const override {
    return _candidates.at(_myCandidate)._brokenRenderer;
  }

  Candidates _candidates;
  size_t _myCandidate = 0;
};
