#pragma once

// How the balls of each value look and weigh: the tuning assets PiecesSkinData and PiecesRenderData.

#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "pieces/model/piece_value.h"

// The colours that the ball shaders take.
struct BallMaterialProperties {
  Color TintColor = Color::White();
  Color EmissionColor = Color::Black();
  Color SpecularColor = Color::White();
  float Contrast = 1;

  void Fields(Archive& archive);
};

// The look of one value.
class PieceRenderData {
 public:
  // The value it was authored for; look-ups go by position.
  PieceValue GetPieceValue() const { return _pieceValue; }
  void SetPieceValue(PieceValue value) { _pieceValue = value; }
  // Whether it comes round again for values past the end of its list.
  bool Loop() const { return _loop; }
  Material GetMaterial() const;
  Color ParticlesColor() const { return _particlesColor; }
  const BallMaterialProperties& MaterialProperties() const { return _materialProperties; }
  // Null unless something replaces the ball's own mesh.
  Mesh CustomMesh() const;

  void Fields(Archive& archive);

 private:
  PieceValue _pieceValue;
  bool _loop = true;
  std::string _material;  // A name that ball_materials::Find knows.
  Color _particlesColor;
  BallMaterialProperties _materialProperties;
  std::string _customMesh;  // "Sphere", "Cube" or empty.
};

// The looks of all values: one list for the 2048 of each scale, one for the rest.
class PiecesRenderData {
 public:
  const PieceRenderData& GetRenderData(PieceValue value) const;
  const PieceRenderData& GetRenderDataIn2048(PieceValue value) const;
  const PieceRenderData& GetRenderDataNormal(PieceValue value) const;
  // `position` counts from 1. Throws DataError past the end of a list in which nothing loops.
  static const PieceRenderData& GetLoopRenderData(std::span<const PieceRenderData> list, int position);

  void Fields(Archive& archive);

 private:
  std::vector<PieceRenderData> _rendersData;
  std::vector<PieceRenderData> _2048RendersData;
};

// The size and weight of one value.
class PieceTemplateData {
 public:
  PieceValue GetPieceValue() const { return _pieceValue; }
  // The ball's diameter, on every axis.
  Vec3 PieceScale() const { return Vec3(_scale); }
  float PieceMass() const { return _mass; }

  void Fields(Archive& archive);

 private:
  PieceValue _pieceValue;
  float _scale = 1;
  float _mass = 1;
};

// One complete set of balls. GameData has two: the numbered ones and the fruits.
class PiecesSkinData {
 public:
  // The one that balls are drawn with now.
  static const PiecesSkinData& Current();

  // The key of the template that every piece is made from.
  const std::string& BaseTemplate() const { return _baseTemplate; }
  const PiecesRenderData& GetPiecesRenderData() const;
  const std::vector<PieceTemplateData>& Datas() const { return _datas; }
  // Values have no upper limit, so one that is not listed takes the last entry with its number.
  const PieceTemplateData& GetPieceTemplateData(PieceValue value) const;

  void Fields(Archive& archive);

 private:
  std::string _baseTemplate;
  std::string _piecesRenderData;  // The name of a tuning asset.
  std::vector<PieceTemplateData> _datas;
};

// True during a bonus fruit level, when pieces are drawn as fruit and show no numbers.
bool IsFruitReSkinEnabled();
