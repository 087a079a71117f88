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

// A piece in transit through a portal sleeps, so the board may seem at rest while one goes round a set: a set
// shut for going round too often opens only once its pieces are out and the board is still.
void PortalsSystem::OnUpdate() {
  const auto shut = [](const Ref<PortalsTemplate>& set) { return set && set->IsShutForTheTurn(); };
  if (!_waitingForRest && std::ranges::none_of(_portalsTemplates, shut)) return;
  if (!_piecesManager.GetPieceFinder().AreAllPiecesSleeping()) return;
  if (std::exchange(_waitingForRest, false)) return RefreshSets();
  for (const Ref<PortalsTemplate>& set : _portalsTemplates) {
    if (shut(set) && !set->IsAnimated()) set->OnTurnDone();
  }
}

void PortalsSystem::RefreshSets() {
  for (const Ref<PortalsTemplate>& set : _portalsTemplates) {
    if (set) set->OnTurnDone();
  }
}

const PortalsData& GameData::GetPortalsData() const { return tuning::Get<PortalsData>(_portalsData); }
