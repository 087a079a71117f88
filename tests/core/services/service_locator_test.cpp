/*
 * Exercises the service locator through probe services that write a letter into one shared journal
 * whenever a hook reaches them. A test builds a locator node from a list of services, lets frames
 * run, then takes the journal and compares its text, so both the set of calls and their order are
 * checked. Taking the journal also empties it, which means an expectation covers just the calls
 * since the previous take.
 */
#include "core/services/event_screen_buttons_service.h"
#include "core/services/service_list.h"
#include "support/engine_test.h"

namespace {

using Orvalis::ServiceLocator;

struct Journal {
  std::string calls;
  Action finishInit;
};

// Notes each hook under its letter. The one called 'L' finishes its Init only when the test says so.
template <class Base, char Letter>
struct Probe : Base, Orvalis::IUpdatableService, Orvalis::IAppFocusListener, Orvalis::IDisposableService {
  static void Note(std::string_view hook) { Global<Journal>().calls += fmt::format("{}{} ", hook, Letter); }

  void Init(Action onSystemInit) override {
    Note("init");
    if (Letter != 'L') return this->OnInit(onSystemInit);
    // The completion is parked in the journal. It captures this probe, so it may be called only
    // while the locator's node is alive.
    Global<Journal>().finishInit = [this, onSystemInit] { this->OnInit(onSystemInit); };
  }
  void OnAllSystemsReady() override { Note("ready"); }
  void OnReloadingGame() override { Note("reload"); }
  void UpdateService() override { Note("update"); }
  void OnAppFocusChanged(bool) override { Note("focus"); }
  void Dispose() override { Note("dispose"); }
};

class Locator : public EngineTest {
 protected:
  template <class... Services>
  static Node& Create() {
    return Node::Create("Locator", [](Node& node) {
      Orvalis::ServiceList list(node);
      (list.Add<Services>(), ...);
    });
  }
  static std::string TakeCalls() { return std::exchange(Global<Journal>().calls, {}); }
};

TEST_F(Locator, DrivesBothKindsOfServiceInTheOrderListed) {
  Node& locator = Create<Probe<AssetSystem, 'A'>, Probe<Orvalis::System, 'B'>, Probe<AssetSystem, 'C'>>();
  // They hear that all are ready on the next frame, and are updated from the one after.
  EXPECT_EQ(TakeCalls(), "initA initB initC ");
  EXPECT_FALSE(ServiceLocator::IsReady());
  RunFrames(1);
  EXPECT_EQ(TakeCalls(), "readyA readyB readyC ");
  EXPECT_TRUE(ServiceLocator::IsReady());
  ServiceLocator::ReloadGame();
  EXPECT_EQ(TakeCalls(), "reloadA reloadB reloadC ");
  locator.Destroy();
  RunFrames();
  // Destroy does not cut the services off at once: they still get one update before they are
  // disposed, in list order.
  EXPECT_EQ(TakeCalls(), "updateA updateB updateC disposeA disposeB disposeC ");
  EXPECT_FALSE(ServiceLocator::IsReady());
}

TEST_F(Locator, PassesNothingOnUntilTheLastServiceIsReady) {
  Create<Probe<AssetSystem, 'L'>, Probe<AssetSystem, 'A'>>();
  RunFrames();
  GetEngine().SetFocus(false);
  // The focus change made while 'L' was unfinished is dropped and not queued; no focus call turns
  // up later for it.
  EXPECT_EQ(TakeCalls(), "initL initA ");
  Global<Journal>().finishInit();
  // Finishing the last Init calls no hook by itself. The ready calls wait for the next frame.
  EXPECT_EQ(TakeCalls(), "");
  RunFrames(1);
  GetEngine().SetFocus(true);
  EXPECT_EQ(TakeCalls(), "readyL readyA focusL focusA ");
}

TEST_F(Locator, FindsOnlyTheExactClass) {
  using Service = Probe<AssetSystem, 'A'>;
  Create<Service>();
  EXPECT_TRUE(ServiceLocator::GetService<Service>());
  // The service derives from AssetSystem, yet asking for the base finds nothing and logs the miss.
  EXPECT_FALSE(ServiceLocator::GetService<AssetSystem>());
  EXPECT_TRUE(Logged("Service AssetSystem not added to Service Locator"));
}

TEST_F(Locator, EventButtonsAnnounceOnlyRealChanges) {
  Create<>();
  // Nothing was listed for this locator, so the buttons service has to be there without being
  // added.
  auto& buttons = *ServiceLocator::GetService<_Game::Src::Services::EventScreenButtonsService>();
  int changes = 0;
  const Subscription counting = buttons.RegistrationChanged().Subscribe([&] { ++changes; });
  buttons.RegisterButton("Race", nullptr);
  buttons.RegisterButton("Race", nullptr);
  buttons.UnregisterButton("Duels");
  ServiceLocator::ReloadGame();
  // Only the first registration counts. The duplicate, the unknown name and the reload, which
  // empties the list, stay silent.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(buttons.EventsButtons().empty());
}

}  // namespace
