// The game server as the games use it: 8, 32 or 128 clients at once, each on one kept-alive connection,
// writing and reading its objects over loopback, every write committed to the store before its answer;
// beside it the floor, a bare SQLite file that makes the same commit for each write. Compare the two as
// a ratio, from the same run.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/game_server.h"

namespace {

constexpr int kCalls = 1024;  // in each round, shared among the clients

size_t Collect(char* bytes, size_t, size_t count, void* target) {
  static_cast<std::string*>(target)->append(bytes, count);
  return count;
}

// One game's connection to the server.
class Client {
 public:
  explicit Client(std::string baseUrl) : _baseUrl(std::move(baseUrl)) {}
  ~Client() {
    curl_slist_free_all(_headers);
    curl_easy_cleanup(_curl);
  }

  std::string Call(const char* method, const std::string& path, const std::string& body) {
    std::string answer;
    curl_easy_setopt(_curl, CURLOPT_URL, (_baseUrl + path).c_str());
    curl_easy_setopt(_curl, CURLOPT_CUSTOMREQUEST, method);
    curl_easy_setopt(_curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, _headers);
    curl_easy_setopt(_curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(_curl, CURLOPT_WRITEDATA, &answer);
    long status = 0;
    if (curl_easy_perform(_curl) != CURLE_OK) throw std::runtime_error("no answer");
    curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) throw std::runtime_error(fmt::format("status {}: {}", status, answer));
    return answer;
  }

  void LogIn(int device) {
    _headers = curl_slist_append(nullptr, "Authorization: Basic ZG91YmxldG9uOg==");  // "doubleton:"
    const std::string session = Call("POST", "/v2/account/authenticate/device?create=true&username=",
                                     fmt::format(R"({{"id":"bench-device-{:04}"}})", device));
    const size_t start = session.find(R"("token":")") + 9;
    const std::string token = session.substr(start, session.find('"', start) - start);
    curl_slist_free_all(_headers);
    _headers = curl_slist_append(nullptr, ("Authorization: Bearer " + token).c_str());
  }

 private:
  std::string _baseUrl;
  CURL* _curl = curl_easy_init();
  curl_slist* _headers = nullptr;
};

std::filesystem::path BenchFolder() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("doubleton-bench-{}", getpid());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The floor: one bare SQLite file, kept as the server keeps its store (WAL, a full sync at each commit,
// one writer at a time), with one commit for each write.
class BareStore {
 public:
  explicit BareStore(const std::filesystem::path& path) {
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open the bare store");
    Execute(
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
        "CREATE TABLE objects (user_id TEXT NOT NULL, collection TEXT NOT NULL, key TEXT NOT NULL, "
        "value TEXT NOT NULL, version TEXT NOT NULL, PRIMARY KEY (user_id, collection, key))");
  }
  ~BareStore() { sqlite3_close(_db); }

  void Write(int client, int index, int round) {
    std::lock_guard lock(_writer);
    Execute(fmt::format(
        "BEGIN IMMEDIATE; INSERT OR REPLACE INTO objects VALUES ('user-{}', 'bench', 'object-{}', "
        "'{{\"round\":{}}}', 'v{}'); COMMIT",
        client, index, round, round));
  }

 private:
  void Execute(const std::string& sql) {
    if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(_db));
  }

  sqlite3* _db = nullptr;
  std::mutex _writer;
};

// Seconds that `call(client, index)` takes kCalls times, shared among the clients, each on a thread.
template <class Call>
double Round(int clients, const Call& call) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int client = 0; client < clients; ++client) {
    threads.emplace_back([&call, client, clients] {
      for (int index = 0; index < kCalls / clients; ++index) call(client, index);
    });
  }
  for (std::thread& thread : threads) thread.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// 1,024 writes (or reads) by the clients at once, each of its own objects. Each round of writes follows one
// of the floor's in the same moment, and "x floor" is how many times as long the server's rounds took.
void ServerStorage(benchmark::State& state, bool writes) {
  const int count = int(state.range(0));
  const std::filesystem::path folder = BenchFolder();
  {
    game_server::GameServer server({.database = folder / "store.db",
                                    .keyFile = folder / "token.key",
                                    .settings = game_server::ShippedSettings()});
    server.Start();
    BareStore floor(folder / "bare.db");
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < count; ++i) {
      clients.push_back(std::make_unique<Client>(server.BaseUrl()));
      clients.back()->LogIn(i);
    }
    int round = 0;
    double serverSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
      ++round;
      if (writes)
        floorSeconds += Round(count, [&](int client, int index) { floor.Write(client, index, round); });
      const double seconds = Round(count, [&](int client, int index) {
        const std::string key = fmt::format("object-{}", index);
        if (writes) {
          clients[size_t(client)]->Call(
              "PUT", "/v2/storage",
              fmt::format(
                  R"({{"objects":[{{"collection":"bench","key":"{}","value":"{{\"round\":{}}}","version":""}}]}})",
                  key, round));
        } else {
          clients[size_t(client)]->Call(
              "POST", "/v2/storage",
              fmt::format(R"({{"object_ids":[{{"collection":"bench","key":"{}"}}]}})", key));
        }
      });
      state.SetIterationTime(seconds);
      serverSeconds += seconds;
    }
    state.counters["calls/s"] =
        benchmark::Counter(double(kCalls), benchmark::Counter::kIsIterationInvariantRate);
    if (writes) {
      state.counters["floor ms"] = 1000 * floorSeconds / double(state.iterations());
      state.counters["x floor"] = serverSeconds / floorSeconds;
    }
  }
  std::filesystem::remove_all(folder);
}

void ServerWrites(benchmark::State& state) { ServerStorage(state, true); }
void ServerReads(benchmark::State& state) { ServerStorage(state, false); }

void ForClientCounts(benchmark::internal::Benchmark* runs) {
  runs->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Arg(8)->Arg(32)->Arg(128);
}

}  // namespace

BENCHMARK(ServerWrites)->Apply(ForClientCounts);
BENCHMARK(ServerReads)->Apply(ForClientCounts);
