#include "board/objects/portals/portals_system.h"

#include "board/objects/portals/portal.h"
#include "board/objects/portals/portals_data.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/tuning/game_data.h"
#include "core/tuning/tuning.h"
#include "engine/data/archive.h"
#include "level/stage/object_manager.h"

void PortalsData::Fields(Archive& archive) { archive("_colors", _colors); }

PortalsSystem::PortalsSystem(PiecesManager& piecesManager, const ObjectManager& objectManager,
                             const PortalsData& portalsData)
    : GamePlaySystem(piecesManager), _objectManager(objectManager), _portalsData(portalsData) {}

void PortalsSystem::Init() {
  const std::vector<Ref<Portal>> portals = _objectManager.GetObjectsAs<Portal>();
  for (const Ref<PortalsTemplate>& set : _objectManager.GetObjectsAs<PortalsTemplate>()) {
    std::vector<Ref<Portal>> members;
    for (const int id : set->GetMembersID()) {
      std::ranges::copy_if(portals, std::back_inserter(members),
                           [id](const Ref<Portal>& portal) { return portal->GetID() == id; });
    }
    set->Setup(members, _portalsData.GetColorByIndex(_portalsTemplates.size()));
    _portalsTemplates.push_back(set);
  }
}

void PortalsSystem::OnTurnDone() {
  RefreshSets();
  _waitingForRest = !_portalsTemplates.empty();
}

void PortalsSystem::OnUpdate() {
  if (!_waitingForRest || !_piecesManager.GetPieceFinder().AreAllPiecesSleeping()) return;
  _waitingForRest = false;
  RefreshSets();
}

void PortalsSystem::RefreshSets() {
  for (const Ref<PortalsTemplate>& set : _portalsTemplates) {
    if (set) set->OnTurnDone();
  }
}

const PortalsData& GameData::GetPortalsData() const { return tuning::Get<PortalsData>(_portalsData); }
