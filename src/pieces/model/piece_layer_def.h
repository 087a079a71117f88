#pragma once

#include <memory>
#include <string>

#include "pieces/model/piece_layer_types.h"

class Archive;
template <class Base>
class RecordTypes;

// One layer of a piece as data. Each kind derives from it and is listed in factory/layer_kinds.cpp.
class PieceLayerDef {
 public:
  virtual ~PieceLayerDef() = default;

  virtual PieceLayerTypes LayerType() const = 0;
  // Whether the layer shows the piece's number.
  virtual bool IsMergeable() const { return false; }
  virtual bool CreateOnMerge() const { return false; }
  // Copies every stored field; a kind overrides it only for members that `Fields` leaves out.
  virtual void UpdateFromDef(const PieceLayerDef& otherLayerDef);
  // Such as "Merge_".
  virtual std::string GetName() const;
  virtual bool IsOK() const { return true; }
  virtual void Fields(Archive&) {}

  std::shared_ptr<PieceLayerDef> Clone() const;

  // The classes that a "$type" tag may name.
  static const RecordTypes<PieceLayerDef>& Subtypes();
};

// A definition class that only adds its type code to a base:
//   class PieceLayerBarrelDef : public LayerDefOf<PieceLayerTypes::Barrel, PieceLayerBlockerDef> {};
template <PieceLayerTypes Type, class Base = PieceLayerDef>
class LayerDefOf : public Base {
 public:
  PieceLayerTypes LayerType() const override { return Type; }
};

// The layer of an ordinary numbered ball.
class PieceLayerMergeDef : public LayerDefOf<PieceLayerTypes::Merge> {
 public:
  bool IsMergeable() const override { return true; }
  bool CreateOnMerge() const override { return true; }
};

// What the definitions of all power-ups share: they carry a number and merge by it.
class PieceLayerPowerupDef : public PieceLayerDef {
 public:
  bool IsMergeable() const override { return true; }
};

// What the definitions of all blockers share: the hits they have left, and their size.
class PieceLayerBlockerDef : public PieceLayerDef {
 public:
  int Health() const { return _health; }
  // Never stores less than 0.
  void SetHealth(int health);
  float Size() const { return _size; }
  void SetSize(float size) { _size = size; }

  std::string GetName() const override;
  bool IsOK() const override { return _health > 0; }
  void Fields(Archive& archive) override;

 private:
  int _health = 1;
  float _size = 1;
};

namespace PieceLayerDefsFactory {

// A new definition with its defaults. Throws std::invalid_argument for a code that is not a kind.
std::shared_ptr<PieceLayerDef> CreatePieceLayerDef(PieceLayerTypes layerType);

}  // namespace PieceLayerDefsFactory
