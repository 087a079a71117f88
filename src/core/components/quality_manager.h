#pragma once

#include "engine/scene/component.h"

// Sorts the device by its memory and sets the frame rate to match.
class QualityManager : public Component {
 public:
  static bool LowPerformance();
  static void SetLowPerformance(bool low);
  static void ConfigureFor(int memoryMegabytes);

  void OnCreated() override;
};
