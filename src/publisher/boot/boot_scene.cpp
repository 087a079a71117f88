/*
 * Builds the boot scene as one child node per component under the given root, with the helpers
 * added first and GameController last.
 */
#include "publisher/boot/boot_scene.h"

#include "engine/scene/node.h"
#include "online/tavik/native_cross_promo_canvas.h"
#include "online/tavik/sdk_components.h"
#include "online/time/trusted_time.h"
#include "publisher/boot/game_controller.h"
#include "publisher/boot/net_time.h"
#include "publisher/ui/kx_ui_controller.h"
#include "publisher/utils/routines.h"
#include "publisher/utils/sensitive_words.h"

void BuildBootScene(Node& root) {
  root.AddChild("NetTime").Add<NetTime>();
  root.AddChild("TrustedTime").Add<Halvex::Utils::TrustedTime>();
  root.AddChild("RoutinesMng").Add<RoutinesMng>();
  root.AddChild("SensitiveWords").Add<SensitiveWords>();
  root.AddChild("NativeCrossPromoCanvas").Add<NativeCrossPromoCanvas>();
  root.AddChild("AppOpenHandler").Add<AppOpenHandler>();
  root.AddChild("KxUiController", [](Node& node) { node.Add<KxUiController>().Build(node); });
  // GameController::OnCreated reads isShowDebug to choose the console's log level, so the flag has
  // to be set before that method runs.
  root.AddChild("GameController", [](Node& node) { node.Add<GameController>().isShowDebug = true; });
}
