#include "city/build/tutorial_pointer.h"

#include "city/controller/city_camera.h"
#include "city/overlays/ui_overlay.h"
#include "city/world/city.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_panel.h"

namespace CityBuilder {

namespace {

look::Widget AddHand(Node& parent) {
  const look::Widget holder = look::Group(parent, "Hand", {0, 0});
  const look::Widget hand = look::Icon(holder, "icons/hand", 170).At(24, -84);
  clips::Play(hand, clips::Bob(hand, 18, 0.8f));
  return holder;
}

look::Widget AddPage(Node& panel, std::string term) {
  const look::Widget page = look::Group(panel, "Page").Fill().Hidden();
  const look::Widget card = look::Card(page, {0, 0}).Size(920, 220).Pin(anchor::Top, 0, -240);
  look::Paragraph(card, std::move(term), 840);
  clips::Play(page, clips::PopIn(card));
  return page;
}

}  // namespace

Ref<TutorialPanel> AddTutorialPages(Node& parent) {
  const look::Widget panel = look::Group(parent, "Tutorial").Fill();
  std::vector<Ref<Node>> pages;
  for (const char* term :
       {"ID_TUTORIAL_META_1", "ID_CITY_TUTORIAL_MOVE", "ID_CITY_TUTORIAL_CONFIRM", "ID_CITY_TUTORIAL_PETS"}) {
    pages.push_back(AddPage(panel, term));
  }
  AddHand(*pages[tutorial_page::kConfirm]).Pin(anchor::Bottom, 170, 190);
  return panel.Add<TutorialPanel>(std::move(pages));
}

TutorialPointer::TutorialPointer(City& city, Vec3 point)
    : _target(city.GetNode().AddChild("TutorialTarget").SetPosition(point)),
      _hand(AddHand(UiPackage::UiSystem::Instance()->GetTooltipsCanvas()->GetNode()).GetNode()) {
  UI::UIOverlay& overlay = _hand->Add<UI::UIOverlay>();
  overlay.Setup(city.CameraController().GetCamera());
  overlay.SetTarget(_target);
}

TutorialPointer::~TutorialPointer() {
  if (_hand) _hand->Destroy();
  if (_target) _target->Destroy();
}

}  // namespace CityBuilder
