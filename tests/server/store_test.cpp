// The game server's stores, its SQLite file and a PostgreSQL database, held to one behaviour.

#include "server/store.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "server/test_stores.h"

namespace {

using namespace game_server;
using namespace std::chrono_literals;

// Runs each test on an SQLite file and on a PostgreSQL database and expects the same of both,
// except for a second signing key, where they part. The fixture gives a test a folder and a
// database of its own and opens a store on them; a test can close that store and open another to
// see what was kept. Times are plain numbers that the tests pass in, so stored times are compared
// exactly. A refused write comes back as an empty optional, and the tests then read the objects to
// see that nothing of it was stored.
class StoreTest : public testing::TestWithParam<StoreKind> {
 protected:
  // The folder must exist before the store opens its file in it. Folder and database names are
  // already set, as members are initialized before this body runs.
  StoreTest() {
    std::filesystem::create_directories(folder);
    store = Open();
  }
  // Closes the store before its file is removed from under it.
  ~StoreTest() override {
    store.reset();
    std::filesystem::remove_all(folder);
  }

  // An empty connection string means the SQLite file. Called again within a test, it opens the
  // same data, since folder and database stay fixed.
  std::unique_ptr<Store> Open() {
    return OpenStore({.sqliteFile = folder / "store.db", .postgresql = database});
  }

  // A read without a bound that it could reach.
  std::vector<StoredObject> Read(const std::string& callerId, const std::vector<ObjectId>& ids) {
    // An empty result would make value() throw and fail the test, so callers need not check for
    // one.
    return store->ReadObjects(callerId, ids, SIZE_MAX).value();
  }

  std::string Ids(const std::vector<StoredObject>& objects) {
    std::string text;
    for (const StoredObject& object : objects) text += object.userId.substr(0, 4) + "/" + object.key + " ";
    return text;
  }

  // Process, seed and test name keep runs side by side apart. The name of a parameterized test
  // ends in its parameter, so the SQLite and PostgreSQL runs of one test get different folders
  // too.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("doubleton-store-" + std::to_string(getpid()) + "-" +
       std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-" +
       std::to_string(
           std::hash<std::string>()(testing::UnitTest::GetInstance()->current_test_info()->name())));
  const std::string database = NewTestDatabase(GetParam());  // empty on SQLite
  std::unique_ptr<Store> store;
};

// By default an object has no version and is hidden from other accounts; a permissionRead of 2
// lets them read it.
WriteObject Object(std::string key, std::string value, std::string version = "", int permissionRead = 0) {
  return {.collection = "state",
          .key = std::move(key),
          .value = std::move(value),
          .version = std::move(version),
          .permissionRead = permissionRead};
}

TEST_P(StoreTest, AccountsAreFoundByDeviceAndOutliveTheStoreObject) {
  const Account ann = store->CreateAccount("device-ann-0001", "ann", 100);
  EXPECT_EQ(ann.username, "ann");
  // The device decides: a second call for it gives back the first account, whatever the time
  // passed.
  EXPECT_EQ(store->CreateAccount("device-ann-0001", "ann", 200).id, ann.id);
  // A name that is taken is made up anew.
  const Account other = store->CreateAccount("device-bob-0002", "ann", 300);
  EXPECT_NE(other.id, ann.id);
  EXPECT_TRUE(other.username.starts_with("player-")) << other.username;

  store->UpdateProfile(ann.id, "Ann", "avatar", 400);
  EXPECT_EQ(store->AddHalvexId(ann.id, "analytics-1", 500).halvexIds,
            std::vector<std::string>{"analytics-1"});
  // Adding an id the account already has changes nothing, not even the update time, which is why
  // 500 and not 600 is expected further down.
  EXPECT_EQ(store->AddHalvexId(ann.id, "analytics-1", 600).halvexIds,
            std::vector<std::string>{"analytics-1"});

  // Closed first and then opened, so that what follows is read from what was stored and not from
  // the old object's memory.
  store.reset();
  store = Open();
  const std::optional<Account> found = store->FindAccountByDevice("device-ann-0001");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, ann.id);
  EXPECT_EQ(found->displayName, "Ann");
  EXPECT_EQ(found->avatarUrl, "avatar");
  EXPECT_EQ(found->createTime, 100);
  EXPECT_EQ(found->updateTime, 500);
  EXPECT_FALSE(store->FindAccountByDevice("device-new-0003"));
  EXPECT_FALSE(store->FindAccount("no-such-account"));
}

TEST_P(StoreTest, WritesAreVersionedAllOrNothingAndReadAsPermitted) {
  const std::string ann = store->CreateAccount("device-ann-0001", "", 1).id;
  const std::string bob = store->CreateAccount("device-bob-0002", "", 1).id;
  // Only the second object, with permission 2, is readable by others; the reads by bob below
  // depend on it.
  const auto first =
      store->WriteObjects(ann, {Object("coins", R"({"n":1})"), Object("city", "{}", "", 2)}, 10);
  ASSERT_TRUE(first);
  const std::string version = (*first)[0].version;
  EXPECT_EQ(version, VersionOf(R"({"n":1})"));

  // One stale version refuses the whole write.
  EXPECT_FALSE(store->WriteObjects(ann, {Object("new", "{}"), Object("coins", R"({"n":3})", "stale")}, 20));
  // A version given for an object that does not exist is refused as well, even though it is the
  // valid version of another one.
  EXPECT_FALSE(store->WriteObjects(ann, {Object("absent", "{}", version)}, 20));
  const auto second = store->WriteObjects(ann, {Object("coins", R"({"n":2})", version)}, 30);
  ASSERT_TRUE(second);
  EXPECT_FALSE(store->WriteObjects(ann, {Object("coins", R"({"n":4})", version)}, 40));

  // An empty user in an object id means the caller. An object that is missing is left out of the
  // result and is no error.
  const std::vector<StoredObject> own = Read(ann, {{"state", "coins", ""}, {"state", "new", ""}});
  ASSERT_EQ(own.size(), 1u) << Ids(own);
  EXPECT_EQ(own[0].value, R"({"n":2})");
  EXPECT_EQ(own[0].version, (*second)[0].version);
  // An overwrite keeps the create time of the first write, 10, and moves the update time to 30.
  EXPECT_EQ(own[0].createTime, 10);
  EXPECT_EQ(own[0].updateTime, 30);
  // Another reads only what is public.
  const std::vector<StoredObject> seen = Read(bob, {{"state", "coins", ann}, {"state", "city", ann}});
  ASSERT_EQ(seen.size(), 1u) << Ids(seen);
  EXPECT_EQ(seen[0].key, "city");
  EXPECT_EQ(seen[0].userId, ann);

  // A read past its bound loads nothing; what the reader may not see does not count.
  const size_t bothValues = std::string_view(R"({"n":2})").size() + std::string_view("{}").size();
  const std::vector<ObjectId> both = {{"state", "coins", ""}, {"state", "city", ""}};
  EXPECT_FALSE(store->ReadObjects(ann, both, bothValues - 1));
  EXPECT_EQ(store->ReadObjects(ann, both, bothValues).value_or(std::vector<StoredObject>{}).size(), 2u);
  // For bob the 7 bytes of the private coins are not counted, so a bound of 2 is enough for the
  // public city.
  EXPECT_TRUE(store->ReadObjects(bob, {{"state", "coins", ann}, {"state", "city", ann}}, 2));
}

// A key is stored as it is, or refused; it never lands on another key.
TEST_P(StoreTest, AKeyWithANulNamesNoOtherKey) {
  const std::string ann = store->CreateAccount("device-ann-0001", "", 1).id;
  ASSERT_TRUE(store->WriteObjects(ann, {Object("a", R"({"n":1})")}, 1));
  // The length is given, as the text would otherwise end at its NUL and be the plain key "a", the
  // very key it must not reach.
  const std::string nul("a\0b", 3);
  // Storing the key and refusing it with invalid_argument are both accepted; any other exception
  // fails the test. What counts is that "a" keeps its value.
  try {
    store->WriteObjects(ann, {Object(nul, R"({"n":2})")}, 2);
  } catch (const std::invalid_argument&) {
  }
  const std::vector<StoredObject> objects = Read(ann, {{"state", "a", ""}});
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].value, R"({"n":1})");
}

TEST_P(StoreTest, AMergeMovesWhatTheAccountThatStaysLacks) {
  const std::string stays = store->CreateAccount("device-ann-0001", "", 1).id;
  const std::string goes = store->CreateAccount("device-bob-0002", "", 1).id;
  store->AddHalvexId(stays, "a", 2);
  store->AddHalvexId(goes, "b", 2);
  ASSERT_TRUE(store->WriteObjects(stays, {Object("coins", R"({"n":1})")}, 3));
  // Both accounts have coins, and only this one has a city, so the merge shows both cases: coins
  // stay at 1 and do not become 9, and the city moves over.
  ASSERT_TRUE(store->WriteObjects(goes, {Object("coins", R"({"n":9})"), Object("city", R"({"l":3})")}, 3));
  store->ChangeRace(goes, [](const std::string&, const auto&) { return std::string(R"({"race":1})"); });

  EXPECT_TRUE(store->MergeAccounts(stays, goes, 4));
  EXPECT_FALSE(store->FindAccount(goes));
  EXPECT_EQ(store->FindAccountByDevice("device-bob-0002")->id, stays);
  EXPECT_EQ(store->FindAccount(stays)->halvexIds, (std::vector<std::string>{"a", "b"}));
  const std::vector<StoredObject> objects = Read(stays, {{"state", "coins", ""}, {"state", "city", ""}});
  ASSERT_EQ(objects.size(), 2u) << Ids(objects);
  EXPECT_EQ(objects[0].value, R"({"n":1})");
  EXPECT_EQ(objects[1].value, R"({"l":3})");
  EXPECT_TRUE(Read(goes, {{"state", "coins", ""}}).empty());
  // A function that returns the record unchanged serves to read it: the race of the merged account
  // is gone, so the record is empty.
  EXPECT_EQ(store->ChangeRace(goes, [](const std::string& record, const auto&) { return record; }), "");
  // A merge that another crossed finds the account gone, and changes nothing.
  EXPECT_FALSE(store->MergeAccounts(stays, goes, 5));
  EXPECT_FALSE(store->MergeAccounts(goes, stays, 5));
  EXPECT_EQ(store->FindAccountByDevice("device-ann-0001")->id, stays);
}

// Calls at once from many threads, as a server's answer them: each takes effect once, as if alone.
TEST_P(StoreTest, CallsAtOnceEachTakeEffectOnce) {
  // One account for the versioned writes and the race changes, so that the threads contend for the
  // same rows.
  const std::string ann = store->CreateAccount("device-ann-0001", "", 1).id;
  const auto first = store->WriteObjects(ann, {Object("coins", R"({"n":0})")}, 1);
  ASSERT_TRUE(first);
  constexpr int kThreads = 12, kChanges = 15;
  std::atomic<int> versionWins = 0;
  std::mutex idsMutex;
  std::set<int64_t> raceIds;
  std::set<std::string> accounts;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    // The thread's number is captured by value, since the loop goes on changing its variable while
    // the threads run.
    threads.emplace_back([&, thread] {
      // Each writes what it last saw; only one of them can have seen the stored version.
      if (store->WriteObjects(
              ann, {Object("coins", R"({"n":)" + std::to_string(thread + 1) + "}", (*first)[0].version)}, 2))
        ++versionWins;
      const std::string account = store->CreateAccount("device-new-0002", "", 3).id;
      for (int change = 0; change < kChanges; ++change) {
        // The function may run more than once for one change when its transaction is tried again.
        // It therefore works out the new record from the one it is handed, and its one side effect
        // is adding to a set.
        store->ChangeRace(ann, [&](const std::string& record, const std::function<int64_t()>& nextRaceId) {
          const int64_t id = nextRaceId();
          std::lock_guard lock(idsMutex);
          raceIds.insert(id);
          // Counts up from an empty record as 0, so 12 threads with 15 changes end at 180; a lost
          // update would leave less.
          return std::to_string((record.empty() ? 0 : std::stoi(record)) + 1);
        });
      }
      std::lock_guard lock(idsMutex);
      accounts.insert(account);
    });
  }
  // Once the threads are joined, the sets can be read without the mutex.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(versionWins, 1);
  EXPECT_EQ(accounts.size(), 1u) << "one new device made several accounts";
  EXPECT_EQ(store->ChangeRace(ann, [](const std::string& record, const auto&) { return record; }),
            std::to_string(kThreads * kChanges));
  // A transaction tried again may draw a number it then drops, but never one drawn before.
  EXPECT_GE(raceIds.size(), size_t(kThreads * kChanges));
}

// A read is answered while a write is held, and writes queued behind it fail or succeed each on its own.
TEST_P(StoreTest, AReadDoesNotWaitForAWrite) {
  const std::string ann = store->CreateAccount("device-ann-0001", "", 1).id;
  ASSERT_TRUE(store->WriteObjects(ann, {Object("coins", R"({"n":1})")}, 1));
  // The latch tells that the write has begun, and the future keeps it open until the test lets go.
  std::latch holding(1);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::thread held([&] {
    store->ChangeRace(ann, [&](const std::string&, const auto&) {
      holding.count_down();
      // The wait has an end, so if reads did block on the write the test would fail on its 5
      // second limit and not hang.
      released.wait_for(10s);
      return std::string("{}");
    });
  });
  // Without this the reads could run before the write is held and would prove nothing.
  holding.wait();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(store->FindAccount(ann)->id, ann);
  EXPECT_EQ(Read(ann, {{"state", "coins", ""}}).size(), 1u);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);

  auto good =
      std::async(std::launch::async, [&] { return store->WriteObjects(ann, {Object("a", "{}")}, 2); });
  auto stale =
      std::async(std::launch::async, [&] { return store->WriteObjects(ann, {Object("b", "{}", "old")}, 2); });
  auto other =
      std::async(std::launch::async, [&] { return store->WriteObjects(ann, {Object("c", "{}")}, 2); });
  // Gives the three writes time to line up behind the held one. The results expected below are the
  // same if one comes late.
  std::this_thread::sleep_for(100ms);
  release.set_value();
  held.join();
  EXPECT_TRUE(good.get());
  EXPECT_FALSE(stale.get());
  EXPECT_TRUE(other.get());
  // "a" and "c" are stored and "b" is not: the refused write between them did not take its
  // neighbours along.
  EXPECT_EQ(Read(ann, {{"state", "a", ""}, {"state", "b", ""}, {"state", "c", ""}}).size(), 2u);
}

// Servers that share a database must sign with one key; a server alone on its file has its key beside it.
TEST_P(StoreTest, ASecondKeyIsRefusedWhereServersShareTheStore) {
  // The first call records the key and the second finds it again, as a server does that starts
  // anew with its old key.
  store->CheckSigningKey("fingerprint-one");
  store->CheckSigningKey("fingerprint-one");
  if (GetParam() == StoreKind::kPostgres)
    EXPECT_THROW(store->CheckSigningKey("fingerprint-two"), std::runtime_error);
  else
    EXPECT_NO_THROW(store->CheckSigningKey("fingerprint-two"));
}

// StoreName ends each test's name in Sqlite or Postgres, which also goes into the fixture's folder
// name.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, kBothStores, StoreName);

}  // namespace
