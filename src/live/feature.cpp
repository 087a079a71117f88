/*
 * Takes a feature through enabling, disabling and resetting, together with its save record and
 * debug page. CreateDataAndDebug has to come before DoEnable, which loads the record it made and
 * then calls the feature's own Enable.
 */
#include "live/feature.h"

#include "core/logging/log.h"
#include "core/logging/type_name.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "engine/async/waits.h"
#include "live/feature_debug.h"

bool Feature::IsRightLevel() const {
  // The cap itself counts: with a cap of 10, level 10 passes and level 9 does not.
  return PlayerData::Current().GetPlayerProgressionData().CurrentLevel() >= _levelCap;
}

Task<> Feature::GiveRewardWhenLevelUp() { co_await NextFrame(); }

std::shared_ptr<FeatureDebug> Feature::CreateDebug() { return std::make_shared<FeatureDebug>(*this); }

void Feature::CreateDataAndDebug() {
  RenewDataHandler();
  _featureDebug = CreateDebug();
}

// What the old record has pending is written first, or the new one would read a stale file and then undo it.
void Feature::RenewDataHandler() {
  if (_persistentDataHandler) _persistentDataHandler->Unload();
  _persistentDataHandler.emplace(Orvalis::ServiceLocator::GetService<PersistenceDataSystem>(),
                                 [this] { return CreateData(); });
}

void Feature::DoEnable(int levelCap) {
  BreadcrumbsLogger::Log("[Features] DoEnable - Enabling feature " + TypeName(typeid(*this)));
  _isEnabled = true;
  _levelCap = levelCap;
  // Leftover subscriptions go before Enable adds new ones, or a repeated enabling would double
  // them.
  Disposables.Clear();
  _persistentDataHandler.value().InitAndLoad();
  Enable();
}

void Feature::DoDisable() {
  BreadcrumbsLogger::Log("[Features] DoDisable - Disabling feature " + TypeName(typeid(*this)));
  _isEnabled = false;
  // Disable runs while the subscriptions still stand; they end right after it.
  Disable();
  Disposables.Clear();
}

void Feature::AddDebugPanel() {
  if (const std::shared_ptr<DebugPage> oldPage = _debugPage.lock())
    DebugPanel::Instance().RemovePage(*oldPage);
  const std::shared_ptr<DebugPage> page = _featureDebug->GetDebugPanel();
  _debugPage = page;
  DebugPanel::Instance().AddPage(page);
}

void Feature::ResetDataPrebuild() {
  _available.SetValue(false);
  RenewDataHandler();
  _persistentDataHandler->InitAndLoad();
  _persistentDataHandler->ResetData();
  _persistentDataHandler->Unload();
  // No handler remains, so GetData returns null until CreateDataAndDebug runs again.
  _persistentDataHandler.reset();
}
