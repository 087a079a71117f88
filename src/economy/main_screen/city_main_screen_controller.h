#pragma once

#include "engine/base/object.h"
#include "ui/loading/reloading_view.h"

// Runs the home screen over the city.
// Switched off: there is no home screen; showing it only lifts the loading view.
class CityMainScreenController : public Object {
 public:
  void ShowMainScreen() { ReloadingView::Hide(); }
  void DeInit() {}
};
