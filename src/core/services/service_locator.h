#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/services/system.h"

namespace Orvalis {

class ServiceHolder;

// Registers the services, initialises them in order, drives their hooks and finds them by class. There is
// one, in the base scene.
class ServiceLocator : public Component {
 public:
  // The service of exactly class T. A class that is not registered logs an error and gives null.
  template <class T>
  static Ref<T> GetService() {
    const Ref<T> service = TryGetService<T>();
    if (!service) LogMissing(typeid(T));
    return service;
  }
  // For a caller that can do without the service: logs nothing.
  template <class T>
  static Ref<T> TryGetService() {
    return static_cast<T*>(Find(typeid(T)));
  }

  // True once every service is ready; false too while there is no locator.
  static bool IsReady();
  // Tells every service that the game is being reloaded.
  static void ReloadGame();

  // Set in the scene. The holders' order is the registration order.
  void AddHolder(Ref<ServiceHolder> holder) { _systemHolders.push_back(holder); }
  // A service that is no component, which the locator owns. Set in the scene; these follow the holders' in
  // the order they were added.
  template <class T>
  void AddOwnedService() {
    _builtInServices.push_back(std::make_unique<T>());
  }
  // Runs once every service has been told that all are ready.
  void SetOnAllReady(std::function<void()> call) { _onAllReady = std::move(call); }

  void OnCreated() override;
  void OnActivated() override;
  void OnFrame() override;
  void OnFocusChanged(bool focused) override;
  void OnQuit() override;
  void OnDestroyed() override;

 private:
  static IService* Find(const std::type_info& type);
  static void LogMissing(const std::type_info& type);

  void AddServices();
  void AddService(Ref<IService> service);
  void InitServices();
  void OnServiceInit();
  Task<> TellAllReadyNextFrame();
  bool CheckAllServicesReady() const;
  void OnAllServicesReady();
  // Calls every service that is a `Hook`, in order. One that throws does not cost the others their turn.
  template <class Hook, class Call>
  void ForEach(Call call);

  std::vector<Ref<ServiceHolder>> _systemHolders;
  std::vector<std::unique_ptr<IService>> _builtInServices;
  std::vector<Ref<IService>> _services;
  std::vector<Ref<IUpdatableService>> _updatableServices;
  std::unordered_map<std::type_index, Ref<IService>> _servicesDictionary;
  std::function<void()> _onAllReady;
  TaskHandle _tellingAllReady;
  bool _initStarted = false;
  bool _isReady = false;
};

}  // namespace Orvalis
