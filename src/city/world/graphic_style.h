#pragma once

#include <functional>
#include <string>

#include "engine/base/subscription.h"
#include "engine/render/material.h"

namespace CityBuilder {

// The look that a season gives the trees, the roads and the ground.
struct GraphicStyle {
  static GraphicStyle Current();
  // Tells of each season that starts.
  static Subscription Subscribe(std::function<void(const GraphicStyle&)> restyle);

  // The material named "<its name>_<style>", or the same one if there is none.
  Material Apply(const Material& material) const;

  bool hasStyle = false;
  std::string name;
};

}  // namespace CityBuilder
