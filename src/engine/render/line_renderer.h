#pragma once

#include <deque>
#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

// A band through a run of points that faces the camera: what lines and trails share. Ignores the material.
class RibbonRenderer : public Renderer {
 public:
  Color StartColor() const { return gradient.Evaluate(0); }
  Color EndColor() const { return gradient.Evaluate(1); }
  void SetColors(Color start, Color end) { gradient = Gradient::Between(start, end); }

  Bounds WorldBounds() const override;
  void Draw(Painter& painter) const override;

  Gradient gradient;  // From the first point to the last; a trail starts at its node.
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1;
  Sprite sprite;  // Stretched along the band; without one the band is plain, with smooth edges.
  // Above 0, the sprite (or a round dot) is stamped this far apart in place of the band.
  float dotSpacing = 0;
  float dotOffset = 0;  // Slides the dots along.
  bool additive = false;

 private:
  virtual std::vector<Vec3> WorldPoints() const = 0;
};

// A line through given points.
class LineRenderer : public RibbonRenderer {
 public:
  std::vector<Vec3> points;
  bool worldSpace = true;

 private:
  std::vector<Vec3> WorldPoints() const override;
};

// The path that its node took lately. It tapers and fades unless told otherwise, and is cleared when
// it is deactivated.
class TrailRenderer : public RibbonRenderer {
 public:
  TrailRenderer();

  bool IsEmitting() const { return _emitting; }
  void SetEmitting(bool emitting) { _emitting = emitting; }
  void Clear() { _samples.clear(); }

  float lifetime = 0.25f;
  float minDistance = 0.1f;

  void OnActivated() override;
  void OnDeactivated() override;

 private:
  struct Sample {
    Vec3 position;
    float age = 0;
  };

  void Advance();
  std::vector<Vec3> WorldPoints() const override;

  std::deque<Sample> _samples;  // Newest first.
  bool _emitting = true;
  bool _attached = false;  // Whether the newest sample leads on to the node.
};
