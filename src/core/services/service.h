#pragma once

#include <functional>

namespace Orvalis {

// Something that the ServiceLocator starts and that lives for the whole run of the app.
class IService {
 public:
  virtual ~IService() = default;

  // Every service is registered by now, but only the earlier ones are initialised. `onSystemInit`
  // may be empty; otherwise call it once IsReady is true.
  virtual void Init(std::function<void()> onSystemInit) = 0;
  virtual bool IsReady() const = 0;
  virtual void OnAllSystemsReady() = 0;
  // The main and city scenes are gone and are about to be loaded again.
  virtual void OnReloadingGame() = 0;
};

// The optional hooks of a service. The first three are called only once all services are ready.

class IUpdatableService {
 public:
  virtual ~IUpdatableService() = default;
  virtual void UpdateService() = 0;
};

class IAppFocusListener {
 public:
  virtual ~IAppFocusListener() = default;
  virtual void OnAppFocusChanged(bool hasFocus) = 0;
};

class IAppQuitListener {
 public:
  virtual ~IAppQuitListener() = default;
  virtual void OnAppQuit() = 0;
};

// Called once, in registration order, when the locator is destroyed, ready or not.
class IDisposableService {
 public:
  virtual ~IDisposableService() = default;
  virtual void Dispose() = 0;
};

// The usual service: ready as soon as it is initialised, with nothing to do in the other steps.
class ServiceBase : public IService {
 public:
  void Init(std::function<void()> onSystemInit) override { OnInit(onSystemInit); }
  bool IsReady() const override { return _isReady; }
  void OnAllSystemsReady() override {}
  void OnReloadingGame() override {}

  void SetIsReady(bool isReady) { _isReady = isReady; }
  void Invalidate() { _isReady = false; }

 protected:
  // An override of Init calls this when its own initialisation is complete, at once or later.
  void OnInit(const std::function<void()>& onSystemInit) {
    _isReady = true;
    if (onSystemInit) onSystemInit();
  }

 private:
  bool _isReady = false;
};

}  // namespace Orvalis
