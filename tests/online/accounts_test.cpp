/*
 * Plays the linking, merging and signing out of accounts through the real screens, against a
 * backend that is one function in the fixture. BootPlayer starts the game with a fresh login and
 * routes its requests to Serve, which notes each call and answers by path. The tests set the
 * failure flags before the step that should fail, tap through the popups, and then compare the
 * session, the link and the noted calls. Linking always meets a conflict here, which is what
 * brings up the merge popup.
 */
#include <map>
#include <string>
#include <vector>

#include "core/player/coins_data.h"
#include "core/player/player_data.h"
#include "engine/data/encoding.h"
#include "engine/data/json.h"
#include "engine/system/files.h"
#include "engine/system/http.h"
#include "game_support/game_test.h"
#include "online/backend/accounts/account_screens.h"
#include "online/backend/accounts/nakama_auth_provider.h"
#include "online/backend/nakama_server_system.h"
#include "ui/screens/ui_system.h"

namespace {

using Halvex::Nakama::AuthProviders::AppleAuthProvider;
using Halvex::Nakama::AuthProviders::AppleLoginResult;
using Halvex::Nakama::AuthProviders::SignInWithApple;
using Halvex::Nakama::Server::AccountMergeOption;

// Builds a token in three parts joined by dots, as a JWT is, with the user id in the middle one.
// The padding is cut because JWT parts carry none. The outer parts are fixed, so tokens differ by
// user only and a test can build the same one again to compare.
std::string Token(const std::string& userId) {
  std::string payload = base64::Encode(Json::Object({{"uid", userId}, {"exp", 1'900'000'000}}).Dump());
  while (payload.back() == '=') payload.pop_back();
  return "e30." + payload + ".c2ln";
}

std::string PathOf(const HttpRequest& request) {
  // The search starts behind the scheme's own slashes, so host/v2/storage?a=1 gives /v2/storage.
  // Without a query the length comes out huge and substr stops at the end of the string. A URL
  // with no slash after its host would make substr throw.
  const size_t start = request.url.find('/', request.url.find("://") + 3);
  return request.url.substr(start, request.url.find('?') - start);
}

// A platform with Sign in with Apple, whose player has signed in before.
struct AppleDevice : SignInWithApple {
  bool IsCurrentPlatformSupported() const override { return true; }
  Task<AppleLoginResult> QuickLogin() override {
    co_return AppleLoginResult{.credential = {{.userId = "apple-7", .identityToken = "e30.e30.c2ln"}}};
  }
};

// A backend where the Apple identity already belongs to an account that has come further.
class Accounts : public GameTest {
 protected:
  // A player of level 4 with 120 coins, whose device has not logged in to this backend yet.
  void BootPlayer(int level = 4) {
    BootAtLevel(level, 120);
    // The credentials must be gone before the launch, so that the new run logs in through Serve
    // and gets the device-account session.
    files::Remove(files::DataPath("credentials.json"));
    Launch();
    SignInWithApple::Install(std::make_unique<AppleDevice>());
    http::Use([this](const HttpRequest& request) { return Serve(request); });
    Play("until booted");
    RunFrames(2);
  }

  // The call is noted before it is answered, so refused requests count as well. Paths that no
  // branch takes, a successful unlink among them, get an empty success.
  HttpResponse Serve(const HttpRequest& request) {
    const std::string path = PathOf(request);
    calls.push_back(request.method + " " + path);
    const auto ok = [](const Json& body) { return HttpResponse{.status = 200, .body = body.Dump()}; };
    if (path == "/v2/account/authenticate/device")
      return ok(Json::Object({{"token", Token("device-account")}}));
    if (path == "/v2/account/authenticate/apple")
      return ok(Json::Object({{"token", Token("apple-account")}}));
    if (path == "/v2/account/link/apple") {
      return {.status = 409, .body = R"({"code":6,"message":"Apple ID in use"})"};
    }
    if (path == "/v2/account/unlink/apple" && unlinkFails) return {.status = 500, .body = R"({"code":13})"};
    if (path == "/v2/account/merge") {
      // Counts on the authorization being the last header of the request; a header added after it
      // would be noted instead.
      mergedWith = request.headers.back().second;
      return mergeFails ? HttpResponse{.status = 500, .body = R"({"code":13})"} : ok(Json::Object());
    }
    // A POST here reads objects, and other methods on the same path fall to the write answer
    // below, so this branch has to come first. Only the first id's user is looked at. Any user but
    // apple-account gets an empty list.
    if (path == "/v2/storage" && request.method == "POST") {
      const Json ids = Json::Parse(request.body)["object_ids"];
      const std::string user = ids[0]["user_id"].AsString();
      Json objects = Json::Array();
      if (user == "apple-account") {
        objects.Add(Json::Object({{"key", "PlayerCoins"}, {"value", R"({"Count":5000})"}, {"version", "a"}}));
        objects.Add(Json::Object({{"key", "PlayerLevel"}, {"value", R"({"Level":30})"}, {"version", "b"}}));
      }
      return ok(Json::Object({{"objects", objects}}));
    }
    if (path == "/v2/storage") return ok(Json::Object({{"acks", Json::Array()}}));
    return ok(Json::Object());
  }

  // What the game sends while it shuts down must not reach this fixture, whose members go first.
  ~Accounts() override {
    http::Use([](const HttpRequest&) { return HttpResponse{.error = "the test is over"}; });
  }

  NakamaServerSystem& Backend() { return Service<NakamaServerSystem>(); }

  // By the settings' Apple button, as a player would.
  void StartLink() {
    // Needs a booted player whose account is not linked, and returns with the merge popup open, as
    // Popup requires.
    Play("tap Settings");
    Play("until screen JourneySettingsScreen");
    Play("wait 1");
    Play("tap AppleLogin");
    Play("until screen MergeAccountsPopup");
  }
  // Dereferences the screen directly, so it may be called only while the popup is on the stack.
  MergeAccountsPopup& Popup() { return *UiPackage::UiSystem::GetStackedUiScreen<MergeAccountsPopup>(); }
  bool Linked() {
    return Backend().Server().GetAuthProvider<AppleAuthProvider>()->IsProviderLinked().Value();
  }

  std::vector<std::string> calls;
  std::string mergedWith;
  bool mergeFails = false;
  bool unlinkFails = false;
};

TEST_F(Accounts, TheMergePopupShowsBothAccountsAndFillsTheGapsOfThisOneFromTheDevice) {
  BootPlayer();
  StartLink();
  // The server holds nothing for device-account, so level 4 and the 120 coins can only come from
  // the save on the device.
  EXPECT_EQ(Popup().CurrentAccount().LevelText(), "Level 4");
  EXPECT_EQ(Popup().CurrentAccount().CoinsText(), "120");
  EXPECT_EQ(Popup().CurrentAccount().PeopleText(), "6");
  EXPECT_EQ(Popup().OtherAccount().LevelText(), "Level 30");
  EXPECT_EQ(Popup().OtherAccount().CoinsText(), "5 000");

  // Choosing the other account asks first; cancelling leaves the choice open.
  Play("tap OtherAccount/Select");
  Play("until screen GenericWarningPopup");
  Play("tap Cancel");
  Play("wait 1");
  EXPECT_TRUE(UiPackage::UiSystem::GetStackedUiScreen<MergeAccountsPopup>());
  EXPECT_EQ(std::ranges::count(calls, "POST /v2/account/merge"), 0);
}

// The popup before a level offers the same link while the account has none.
TEST_F(Accounts, ThePreLevelPopupOffersSignInWithApple) {
  BootPlayer(13);
  Play("level 13");
  Play("wait 1");
  // Leaving the started level and retrying it is the way to the popup before the level.
  Play("key escape");
  Play("wait 1");
  Play("tap Retry");
  Play("until screen PreLevelBoostersPopup");
  Play("wait 1");
  Play("tap AppleLogin");
  Play("until screen MergeAccountsPopup");
}

TEST_F(Accounts, KeepingTheOtherAccountMakesItTheSessionAndReloadsTheGame) {
  BootPlayer();
  int merges = 0;
  // Only a notice with KeepOther adds to the count, so the 1 expected below checks both the option
  // and that it came once.
  const Subscription merged = Backend().OnAccountMerged().Subscribe(
      [&](AccountMergeOption option) { merges += option == AccountMergeOption::KeepOther; });
  StartLink();
  Play("tap OtherAccount/Select");
  Play("until screen GenericWarningPopup");
  Play("tap Confirm");
  Play("wait 3");
  EXPECT_TRUE(Linked());
  EXPECT_EQ(merges, 1);
  // The merge has to be sent in the name of the account that is kept, not of the device's session.
  EXPECT_EQ(mergedWith, "Bearer " + Token("apple-account"));
  EXPECT_EQ(Backend().UserId(), "apple-account");
}

TEST_F(Accounts, AFailedMergeUnlinksAndClosesThePopup) {
  BootPlayer();
  mergeFails = true;
  StartLink();
  // Keeping this device's account goes straight to the merge, with no warning to confirm. Its
  // error must take back the link, with a single unlink call, and leave the session as it was.
  Play("tap ThisDevice/Select");
  Play("until gone MergeAccountsPopup");
  EXPECT_FALSE(Linked());
  EXPECT_EQ(std::ranges::count(calls, "POST /v2/account/unlink/apple"), 1);
  EXPECT_EQ(Backend().UserId(), "device-account");
}

TEST_F(Accounts, SigningOutReportsOnlyAnUnlinkThatTheServerMade) {
  BootPlayer();
  // Marks the provider as linked directly, since a link through Serve would end in the conflict.
  Backend().Server().GetAuthProvider<AppleAuthProvider>()->SetLinked();
  // The failing round comes first because it leaves the link in place for the second; the other
  // way round, the second would have nothing to sign out of.
  for (const bool fails : {true, false}) {
    unlinkFails = fails;
    Play("tap Settings");
    Play("until screen JourneySettingsScreen");
    Play("wait 1");
    Play("tap AppleLogin");
    Play("until screen LogOutWarningPopup");
    Play("tap Confirm");
    Play("wait 2");
    EXPECT_EQ(UiPackage::UiSystem::GetStackedUiScreen<LogOutResultPopup>() != nullptr, !fails);
    EXPECT_EQ(Linked(), fails);
    // The result popup shows only after a real unlink, and is closed before the settings below it.
    if (!fails) Play("tap Ok");
    Play("wait 1");
    Play("tap Close");
    Play("until gone JourneySettingsScreen");
  }
}

}  // namespace
