#pragma once

#include "board/objects/editor_selectable_template.h"
#include "level/systems/gameplay_system.h"

class ObjectManager;
class PortalsData;
class PortalsTemplate;

// Joins each set to its portals, and has the sets look at their surroundings at each shot and again once the
// board has come to rest.
class PortalsSystem : public GamePlaySystem, public ITurnBased {
 public:
  PortalsSystem(PiecesManager& piecesManager, const ObjectManager& objectManager,
                const PortalsData& portalsData);

  void Init() override;
  void OnTurnDone() override;

 private:
  void OnUpdate() override;
  void RefreshSets();

  const ObjectManager& _objectManager;
  const PortalsData& _portalsData;
  std::vector<Ref<PortalsTemplate>> _portalsTemplates;
  bool _waitingForRest = false;
};
