#pragma once

#include <string>

#include "economy/products/product_package_definition.h"
#include "engine/async/event.h"
#include "engine/scene/component.h"

// Switched off: the shelf; it shows nothing.
// Offers the season pass.
class SeasonPassShopShelf : public Component {
 public:
  // On a node that its screen has placed.
  void Build(Node& /*root*/) {}
  void Init(ProductPtr /*product*/, const std::string& /*seasonTitle*/, Action /*onOpenClicked*/) {}
};
