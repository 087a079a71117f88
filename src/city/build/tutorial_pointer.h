#pragma once

#include "engine/scene/node.h"

class TutorialPanel;

// What the first visit to the city shows.
namespace CityBuilder {

class City;

namespace tutorial_page {
inline constexpr int kWelcome = 0;
inline constexpr int kMove = 1;
inline constexpr int kConfirm = 2;
inline constexpr int kWelcomeWithPets = 3;
}  // namespace tutorial_page

// Adds the panel with those pages, which are templates.
Ref<TutorialPanel> AddTutorialPages(Node& parent);
void RegisterTutorialPages();

// A hand that taps at a point of the map, for as long as this object lives.
class TutorialPointer {
 public:
  TutorialPointer(City& city, Vec3 point);
  TutorialPointer(const TutorialPointer&) = delete;
  ~TutorialPointer();

 private:
  Ref<Node> _target;
  Ref<Node> _hand;
};

}  // namespace CityBuilder
