#include "core/config/remote_settings_system.h"

#include "core/config/ab_cohort.h"
#include "core/loading/game_loading_system.h"
#include "core/services/service_locator.h"
#include "engine/async/waits.h"
#include "engine/base/platform.h"

std::string RemoteSystemDebug::GetAbTestIdBySuffix(std::string_view suffix) const {
  for (const auto* cohort : _configModel.GetAll<rcm::RCM_ABTestSuffix>()) {
    if (cohort->suffix == suffix) return cohort->id;
  }
  return {};
}

// Switching the cohort is the A/B manager's alone, so nothing follows the lookup and nobody is called back.
void RemoteSystemDebug::SetAbTest(std::string_view suffix,
                                  const std::function<void(bool)>& /*callback*/) const {
  (void)GetAbTestIdBySuffix(suffix);
}

namespace {

// By then a new player's first level is on, and the loading cover is gone.
constexpr double kSecondsBeforeCopyingSheets = 3;

}  // namespace

void RemoteSettingsSystem::Init(std::function<void()> onSystemInit) {
  _currentAbTestSuffix.clear();
  _configModel.Init([&] { OnConfigModelInit(onSystemInit); });
  if (!_configModel.Initialised()) {
    platform::Fail(_configModel.Failure());
    throw std::runtime_error(_configModel.Failure());  // The later services count on the records.
  }
  _abTestFinished = ab_cohort::OnKnown().Subscribe([this] { RefreshAbTest(); });
  Start(CopySheetsToCache());
}

// One sheet a frame, once the start is over: each copy is a file made on the disk, and a first start has over
// a hundred to copy, where its frames have no time to spare. The copies do not wait for the disk to hold
// them, since they land in the first level a new player plays. Until its copy is made, a sheet is read as
// shipped.
Task<> RemoteSettingsSystem::CopySheetsToCache() {
  co_await Seconds(kSecondsBeforeCopyingSheets);
  do {
    co_await NextFrame();
  } while (_configModel.CopyNextSheet());
}

void RemoteSettingsSystem::OnConfigModelInit(const std::function<void()>& onSystemInit) {
  _currentAbTestSuffix = GetAbTestSuffixFromAbTest();
  _onRemoteSettingsUpdated.Fire();
  OnInit(onSystemInit);
}

void RemoteSettingsSystem::OnReloadingGame() { _onRemoteSettingsUpdated.Fire(); }

const rcm::IConfigModel* RemoteSettingsSystem::Find(const rcm::ConfigTable* table,
                                                    std::string_view id) const {
  if (!table) return nullptr;
  const bool hasSuffix = _currentAbTestSuffix.find_first_not_of(" \t\r\n") != std::string::npos;
  const rcm::IConfigModel* variant =
      hasSuffix ? table->Find(std::string(id) + _currentAbTestSuffix) : nullptr;
  return variant ? variant : table->Find(id);
}

std::string RemoteSettingsSystem::GetAbTestSuffixFromAbTest() const {
  const std::string cohortId = ab_cohort::Current();
  for (const auto* cohort : _configModel.GetAll<rcm::RCM_ABTestSuffix>()) {
    if (cohort->id == cohortId) return cohort->suffix;
  }
  return {};
}

void RemoteSettingsSystem::RefreshAbTest() {
  const std::string suffix = GetAbTestSuffixFromAbTest();
  if (std::exchange(_currentAbTestSuffix, suffix) == suffix) return;
  if (auto loading = Orvalis::ServiceLocator::GetService<GameLoadingSystem>()) loading->SetNeedsToReload();
}
