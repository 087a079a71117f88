/*
 * Takes the services through their life: creation collects them, activation initialises them, and
 * a frame after all have become ready they are told so. From then on frames, focus changes and
 * quitting are passed to the services that have the matching hook. A global reference to the one
 * locator serves the static functions. The list of services keeps the order of all calls, and the
 * dictionary beside it answers lookups by class.
 */
#include "core/services/service_locator.h"

#include "core/logging/log.h"
#include "core/services/event_screen_buttons_service.h"
#include "core/services/service_holder.h"
#include "engine/engine.h"

namespace Orvalis {
namespace {

struct Current {
  Ref<ServiceLocator> locator;
};

Ref<ServiceLocator>& Instance() { return Global<Current>().locator; }

std::string NameOf(const IService& service) { return TypeName(typeid(service)); }

}  // namespace

template <class Hook, class Call>
void ServiceLocator::ForEach(Call call) {
  for (const Ref<IService>& service : _services) {
    // The hook interfaces are not derived from IService, so only a dynamic cast can find them, by
    // the service's real class.
    if (Hook* hook = dynamic_cast<Hook*>(service.Get())) Guarded([&] { call(*hook); });
  }
}

bool ServiceLocator::IsReady() { return Instance() && Instance()->_isReady; }

void ServiceLocator::ReloadGame() {
  Instance()->ForEach<IService>([](IService& service) { service.OnReloadingGame(); });
}

IService* ServiceLocator::Find(const std::type_info& type) {
  const ServiceLocator* locator = Instance().Get();
  if (!locator) return nullptr;
  const auto found = locator->_servicesDictionary.find(type);
  return found == locator->_servicesDictionary.end() ? nullptr : found->second.Get();
}

void ServiceLocator::LogMissing(const std::type_info& type) {
  logging::Error("Service {0} not added to Service Locator", TypeName(type));
}

void ServiceLocator::OnCreated() {
  // Set before any service is initialised, since services look each other up through it from Init
  // on.
  Instance() = this;
  AddServices();
}

// Not in OnCreated: by now the services that are components have been created too.
void ServiceLocator::OnActivated() {
  // A node can be activated more than once; only the first time may initialise the services.
  if (std::exchange(_initStarted, true)) return;
  scenes::KeepAcrossScenes(GetNode());
  InitServices();
}

void ServiceLocator::AddServices() {
  for (const Ref<ServiceHolder>& holder : _systemHolders) {
    for (const Ref<IService>& service : holder->GetServices()) AddService(service);
  }
  // The locator's own service comes before those that the app adds.
  _builtInServices.insert(_builtInServices.begin(),
                          std::make_unique<_Game::Src::Services::EventScreenButtonsService>());
  for (const std::unique_ptr<IService>& service : _builtInServices) AddService(service.get());
}

void ServiceLocator::AddService(Ref<IService> service) {
  const IService& added = *service;
  _services.push_back(service);
  if (const auto updatable = service.As<IUpdatableService>()) _updatableServices.push_back(updatable);
  // typeid of a reference gives the real class, so a lookup by a base class finds nothing. A
  // second service of one class would replace the first here, yet both would stay in the list and
  // get its calls.
  _servicesDictionary[typeid(added)] = service;
}

void ServiceLocator::InitServices() {
  for (const Ref<IService>& service : _services) {
    BreadcrumbsLogger::Log("ServiceLocator::InitSystems - " + NameOf(*service));
    service->Init([locator = Ref(this)] {
      if (locator) locator->OnServiceInit();
    });
  }
}

void ServiceLocator::OnServiceInit() {
  // With three services that report in turn, the first two reports stop here and the third starts
  // the task. Further reports while it waits start no second one.
  if (!CheckAllServicesReady() || _tellingAllReady.IsRunning()) return;
  _tellingAllReady = Start(TellAllReadyNextFrame());
}

// The loading cover is drawn between the services' start and their being told that all are ready, so that
// neither frame does both.
Task<> ServiceLocator::TellAllReadyNextFrame() {
  co_await NextFrame();
  // Asked again, as a service may have been invalidated during the wait; a later report then
  // starts a new attempt. The flag is set before the services are told, so IsReady is already true
  // inside their OnAllSystemsReady.
  _isReady = CheckAllServicesReady();
  if (_isReady) OnAllServicesReady();
}

bool ServiceLocator::CheckAllServicesReady() const {
  return std::ranges::all_of(_services, [](const Ref<IService>& service) { return service->IsReady(); });
}

void ServiceLocator::OnAllServicesReady() {
  ForEach<IService>([](IService& service) {
    BreadcrumbsLogger::Log("ServiceLocator::OnAllSystemsReady - " + NameOf(service));
    service.OnAllSystemsReady();
  });
  FDebug::debug::LogError("ServiceLocator  OnAllSystemsReady", FDebug::debug::Color::green);
  if (_onAllReady) _onAllReady();
}

void ServiceLocator::OnFrame() {
  if (!_isReady) return;
  for (const Ref<IUpdatableService>& service : _updatableServices) Guarded([&] { service->UpdateService(); });
}

void ServiceLocator::OnFocusChanged(bool focused) {
  if (!_isReady) return;
  BreadcrumbsLogger::Log(focused ? "ServiceLocator::OnFocusChanged - Focusing"
                                 : "ServiceLocator::OnFocusChanged - Unfocusing");
  ForEach<IAppFocusListener>([focused](IAppFocusListener& service) { service.OnAppFocusChanged(focused); });
}

void ServiceLocator::OnQuit() {
  if (!_isReady) return;
  BreadcrumbsLogger::Log("ServiceLocator::OnQuit - Quitting");
  ForEach<IAppQuitListener>([](IAppQuitListener& service) { service.OnAppQuit(); });
}

void ServiceLocator::OnDestroyed() {
  BreadcrumbsLogger::Log("ServiceLocator::OnDestroyed - Disposing the services");
  // The global reference is cleared only afterwards, so a service can still find others while it
  // is disposed.
  ForEach<IDisposableService>([](IDisposableService& service) { service.Dispose(); });
  Instance() = nullptr;
}

}  // namespace Orvalis
