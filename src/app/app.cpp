#include "app/app.h"

#include "app/embedded_server.h"
#include "app/scenes.h"
#include "board/board_templates.h"
#include "board/boosters/booster_templates.h"
#include "board/collision_matrix.h"
#include "city/city_templates.h"
#include "desktop/desktop.h"
#include "economy/economy_templates.h"
#include "engine/audio/audio.h"
#include "engine/data/encoding.h"
#include "engine/render/render.h"
#include "engine/scene/scenes.h"
#include "engine/ui/localization.h"
#include "features/features_templates.h"
#include "level/camera/camera_templates.h"
#include "level/effects/effects_templates.h"
#include "level/level_templates.h"
#include "online/online_templates.h"
#include "pieces/pieces_templates.h"
#include "ui/loading/reloading_view.h"
#include "ui/ui_templates.h"

namespace {

// One line for each folder's list.
void RegisterTemplates() {
  RegisterPiecesTemplates();
  RegisterCityTemplates();
  RegisterBoardTemplates();
  RegisterBoosterTemplates();
  RegisterLevelTemplates();
  RegisterCameraTemplates();
  RegisterEffectsTemplates();
  RegisterEconomyTemplates();
  RegisterFeatureTemplates();
  RegisterOnlineTemplates();
  RegisterUiTemplates();
}

}  // namespace

void StartGame() {
  // Before the server's thread, which signs its tokens with the same library, and before the frames of the
  // start, one of which would otherwise pay for it as it reads the preferences.
  aes::Prepare();
  StartEmbeddedServer();
  desktop::Install();
  SetUpCollisionMatrix();
  RegisterTemplates();
  RegisterScenes();
  // The sound banks take a few milliseconds to read, which no frame of the start has to spare.
  audio::Prepare();
  // Nor does the driver's build of the town's trees, 8 ms, or of the stock unlit material, 4 ms.
  render::PrepareMaterials(std::array{Material("foliage"), Material::Unlit()});
  // The few letters beyond the common ones that the game's own texts use, such as the é of a building's
  // name, which the frame that first shows one would otherwise make, for milliseconds.
  render::PrepareLetters(localization::EveryText());
  scenes::LoadNow(kBootScene, scenes::Mode::Single);
  // The first frame already shows the loading bar.
  ReloadingView::Show(nullptr, /*animated=*/false, /*showSpinner=*/false, /*showLoadingBar=*/true);
}
