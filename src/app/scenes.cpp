/*
 * Ties the four scene names to the functions that build their node trees. The boot and base trees
 * are put together here from components and builders of other folders, while the main scene and
 * the city bring their own builders. StartGame calls RegisterScenes before it loads the boot scene
 * by its name.
 */
#include "app/scenes.h"

#include "app/services.h"
#include "city/city_scene.h"
#include "core/components/quality_manager.h"
#include "core/localization/global_localization_variable_setter.h"
#include "core/utils/layers.h"
#include "debug/debug_panel.h"
#include "debug/shortcuts.h"
#include "engine/engine.h"
#include "level/states/main_scene.h"
#include "look/touch_manager.h"
#include "publisher/boot/boot_scene.h"
#include "ui/loading/reloading_view.h"
#include "ui/touch/android_back_button_handler.h"

namespace {

// Links the names that stand for live values in texts to their variables. PLEVEL and LPLEVEL are
// different values, the progression level and the play level.
void BuildTextParameters(Node& node) {
  using enum GlobalLocalizationVariableSetter::VariableId;
  auto& parameters = node.Add<GlobalLocalizationVariableSetter>();
  parameters.AddParameterLink("PLEVEL", ProgressionLevel);
  parameters.AddParameterLink("LPLEVEL", PlayLevel);
  parameters.AddParameterLink("PCOINS", Coins);
  parameters.AddParameterLink("PLIVES", Lives);
}

void BuildBaseScene(Node& root) {
  root.AddChild("QualityManager").Add<QualityManager>();
  root.AddChild("TouchManager").Add<Touches::TouchManager>();
  root.AddChild("BackKey").Add<AndroidBackButtonHandler>();
  root.AddChild("ServiceLocator", BuildServices);
  root.AddChild("TextParameters", BuildTextParameters);
  root.AddChild("ShortCuts").Add<ShortCuts>();
  root.AddChild("DebugPanelView", BuildDebugPanelView);
}

// The loading cover comes first, and stays across scenes: the services start under it.
void BuildFirstScene(Node& root) {
  // StartGame shows the loading cover right after it loads this scene, so the view has to be part
  // of it.
  root.AddChild("ReloadingView", [](Node& node) { node.Add<ReloadingView>().Build(node); });
  BuildBootScene(root);
}

}  // namespace

void RegisterScenes() {
  scenes::Register(kBootScene, BuildFirstScene);
  scenes::Register(Scenes::QEL_BASE, BuildBaseScene);
  scenes::Register(Scenes::QEL_MAIN, BuildMainScene);
  scenes::Register(Scenes::CITY, CityBuilder::BuildCityScene);
}
