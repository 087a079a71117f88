#include "city/world/graphic_style.h"

#include "core/messages/meta_messages.h"
#include "core/services/service_locator.h"
#include "engine/async/broker.h"
#include "features/season_pass/season_pass_system.h"

namespace CityBuilder {

GraphicStyle GraphicStyle::Current() {
  const auto seasonPass = Orvalis::ServiceLocator::TryGetService<SeasonPassSystem>();
  if (!seasonPass) return {};
  return {seasonPass->HasGraphicStyle(), seasonPass->SeasonPassGraphicStyle(false)};
}

Subscription GraphicStyle::Subscribe(std::function<void(const GraphicStyle&)> restyle) {
  using GlobalGameMessages::SeasonPassStartMessage;
  return broker::Subscribe<SeasonPassStartMessage>([restyle](const SeasonPassStartMessage& season) {
    restyle({season.HasGraphicStyle, season.GraphicStyle});
  });
}

Material GraphicStyle::Apply(const Material& material) const {
  const Material styled = hasStyle ? Material::Find(material.Name() + "_" + name) : Material();
  return styled ? styled : material;
}

}  // namespace CityBuilder
