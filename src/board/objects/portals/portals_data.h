#pragma once

#include <vector>

#include "engine/base/math.h"

class Archive;

// A tuning asset: the colours of the portal sets.
class PortalsData {
 public:
  // Sets beyond the list take the first colour.
  Color GetColorByIndex(size_t index) const { return _colors.at(index < _colors.size() ? index : 0); }
  void Fields(Archive& archive);

 private:
  std::vector<Color> _colors;
};
