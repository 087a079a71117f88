#pragma once

#include "board/objects/editor_selectable_template.h"
#include "board/objects/obstacles/obstacle_def.h"

// A hub with one to four arms, rigid bars or flexible chains, that sweeps pieces around. It turns steadily,
// every few shots, or as pieces push it.
class Obstacle : public EditorSelectableTemplate {
 public:
  void Build(Node& root);
  // The hub and its rigid arms: one body.
  Node& Rotor() const { return *_rotor; }

 private:
  void OnInit() override;
  void AddArms(const ObstacleDef& def);
  void AddRotator(const ObstacleDef& def);

  Ref<Node> _rotor;
};
