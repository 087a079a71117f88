/*
 * Registers the pages of the city tutorial as templates, makes the panel that shows them, and puts
 * a tapping hand over a point of the map. The panel and the templates are tied only by the names
 * in kPages. The pointer consists of two nodes in different trees: a target in the city, and a
 * hand on the tooltips canvas whose overlay is given that target and the city's camera.
 */
#include "city/build/tutorial_pointer.h"

#include "city/controller/city_camera.h"
#include "city/overlays/ui_overlay.h"
#include "city/world/city.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_panel.h"
#include "ui/tutorials/tutorial_templates.h"

namespace CityBuilder {

namespace {

// A page of the first visit: a card at the top, and on the confirming page a hand on the build button.
void BuildPage(Node& root, std::string term, bool withHand) {
  const look::Widget content = TutorialTemplateContent(root);
  const look::Widget card = look::Card(content, {0, 0}).Size(920, 220).Pin(anchor::Top, 0, -240);
  look::Paragraph(card, std::move(term), 840);
  if (withHand) TappingHand(content).Pin(anchor::Bottom, 170, 190);
}

// The tutorial_page constants index this list, so the two must keep the same order: kConfirm is 2
// and gives CityTutorial/Confirm.
constexpr const char* kPages[] = {"CityTutorial/Welcome", "CityTutorial/Move", "CityTutorial/Confirm",
                                  "CityTutorial/WelcomeWithPets"};

}  // namespace

void RegisterTutorialPages() {
  templates::Register(kPages[tutorial_page::kWelcome],
                      [](Node& root) { BuildPage(root, "ID_TUTORIAL_META_1", false); });
  templates::Register(kPages[tutorial_page::kMove],
                      [](Node& root) { BuildPage(root, "ID_CITY_TUTORIAL_MOVE", false); });
  templates::Register(kPages[tutorial_page::kConfirm],
                      [](Node& root) { BuildPage(root, "ID_CITY_TUTORIAL_CONFIRM", true); });
  templates::Register(kPages[tutorial_page::kWelcomeWithPets],
                      [](Node& root) { BuildPage(root, "ID_CITY_TUTORIAL_PETS", false); });
}

Ref<TutorialPanel> AddTutorialPages(Node& parent) {
  const look::Widget panel = look::Group(parent, "Tutorial").Fill();
  // The second list repeats the panel's own node once for each name, so both lists have four
  // entries here.
  return panel.Add<TutorialPanel>(std::vector<std::string>(std::begin(kPages), std::end(kPages)),
                                  std::vector<Ref<Node>>(std::size(kPages), panel.GetNode()));
}

TutorialPointer::TutorialPointer(City& city, Vec3 point)
    : _target(city.GetNode().AddChild("TutorialTarget").SetPosition(point)),
      _hand(TappingHand(UiPackage::UiSystem::Instance()->GetTooltipsCanvas()->GetNode()).GetNode()) {
  UI::UIOverlay& overlay = _hand->Add<UI::UIOverlay>();
  overlay.Setup(city.CameraController().GetCamera());
  overlay.SetTarget(_target);
}

// Neither node is a child of the other, so each has to be destroyed. The checks cover a node that
// is already gone.
TutorialPointer::~TutorialPointer() {
  if (_hand) _hand->Destroy();
  if (_target) _target->Destroy();
}

}  // namespace CityBuilder
