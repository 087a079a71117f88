#pragma once

#include <memory>
#include <string>

#include "engine/base/math.h"

class Archive;
template <class Base>
class RecordTypes;

// The designer's settings of one board object. Each kind derives from it and is listed in object_kinds.cpp.
class EditorTemplateDef {
 public:
  virtual ~EditorTemplateDef() = default;

  // Copies every stored field; a kind overrides it where a copy must differ.
  virtual std::shared_ptr<EditorTemplateDef> Clone() const;
  virtual bool IsOK() const { return true; }
  // Whether member pieces are placed and owned together with the object.
  virtual bool ManagesPieceCreation() const { return false; }
  virtual void SetID(int /*id*/) {}
  virtual int GetID() const { return -1; }
  virtual void Fields(Archive& archive) = 0;

  // The classes that a "$type" tag may name.
  static const RecordTypes<EditorTemplateDef>& Subtypes();
};

// One board object of a level's layout.
struct EditorTemplate {
  Vec3 _position{0};
  Quat _rotation{0, 0, 0, 0};
  std::shared_ptr<EditorTemplateDef> _templateDefinition;
  std::string TemplatePath;  // "Templates/" and the definition's class.

  void Fields(Archive& archive);
};
