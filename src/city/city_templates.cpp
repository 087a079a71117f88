#include "city/city_templates.h"

#include "city/art/building_model.h"
#include "city/art/effects.h"
#include "city/art/landscape.h"
#include "city/art/people.h"
#include "city/objects/tiles.h"
#include "city/overlays/ui_overlay.h"
#include "engine/assets/templates.h"

void RegisterCityTemplates() {
  using namespace CityBuilder;
  art::RegisterHouses();
  art::RegisterParks();
  art::RegisterLandmarks();
  art::RegisterRoadTemplates();
  art::RegisterTreeTemplates();
  art::RegisterCitizenTemplates();
  art::RegisterEffectTemplates();
  templates::Register<Tile>("City/Tile");
  templates::Register<CloudTile>("City/CloudTile");
  templates::Register<UI::CharacterOverlay>("City/CharacterOverlay");
}
