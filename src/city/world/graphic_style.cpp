/*
 * Takes a season's look from the season pass or from the message that starts a season, and swaps
 * materials for their styled variants.
 */
#include "city/world/graphic_style.h"

#include "core/messages/meta_messages.h"
#include "engine/async/broker.h"
#include "level/rules/season_pass_terms.h"

namespace CityBuilder {

GraphicStyle GraphicStyle::Current() {
  return {season_pass::HasGraphicStyle(), season_pass::GraphicStyle(false)};
}

Subscription GraphicStyle::Subscribe(std::function<void(const GraphicStyle&)> restyle) {
  using GlobalGameMessages::SeasonPassStartMessage;
  // The handler keeps its own copy of the callback, so the caller's may go out of scope.
  return broker::Subscribe<SeasonPassStartMessage>([restyle](const SeasonPassStartMessage& season) {
    restyle({season.HasGraphicStyle, season.GraphicStyle});
  });
}

Material GraphicStyle::Apply(const Material& material) const {
  const Material styled = hasStyle ? Material::Find(material.Name() + "_" + name) : Material();
  return styled ? styled : material;
}

}  // namespace CityBuilder
