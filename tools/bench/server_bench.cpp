// The game server as the games use it: 8, 32 or 128 clients at once, each on one kept-alive connection,
// writing a 256-byte object and reading it back over loopback, every write committed to the store before its
// answer; beside it the floor, a bare SQLite file that makes one commit for each write, on the same disk in
// the same minute. Compare the two as a ratio, "of floor", from the same run; "p50 ms" is the median time of
// one write and its read. On PostgreSQL the same clients share one or two server processes, each a program
// of its own, on one database.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "postgres/postgres_cluster.h"
#include "server/game_server.h"
#include "server/store.h"

namespace {

constexpr int kCalls = 2048;  // in each round, shared among the clients

// A value of 256 bytes as it travels, its round number in it.
std::string Value(int round) {
  const std::string head = fmt::format(R"({{"round":{},"pad":")", round);
  return head + std::string(256 - head.size() - 2, 'x') + R"("})";
}

std::string Escaped(const std::string& json) {
  std::string text;
  for (char c : json) {
    if (c == '"') text += '\\';
    text += c;
  }
  return text;
}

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
    Execute(
        fmt::format("BEGIN IMMEDIATE; INSERT OR REPLACE INTO objects VALUES ('user-{}', 'bench', "
                    "'object-{}', '{}', 'v{}'); "
                    "COMMIT",
                    client, index, Value(round), round));
  }

 private:
  void Execute(const std::string& sql) {
    if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(_db));
  }

  sqlite3* _db = nullptr;
  std::mutex _writer;
};

// Seconds that `call(client, index)` takes kCalls times, shared among the clients, each on a thread; each
// call's own seconds go to `latencies` when given.
template <class Call>
double Round(int clients, const Call& call, std::vector<double>* latencies = nullptr) {
  const auto start = std::chrono::steady_clock::now();
  std::mutex latenciesMutex;
  std::vector<std::thread> threads;
  for (int client = 0; client < clients; ++client) {
    threads.emplace_back([&, client] {
      std::vector<double> own;
      for (int index = 0; index < kCalls / clients; ++index) {
        const auto begun = std::chrono::steady_clock::now();
        call(client, index);
        own.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
      }
      std::lock_guard lock(latenciesMutex);
      if (latencies) latencies->insert(latencies->end(), own.begin(), own.end());
    });
  }
  for (std::thread& thread : threads) thread.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double MedianMilliseconds(std::vector<double> seconds) {
  if (seconds.empty()) return 0;
  std::ranges::nth_element(seconds, seconds.begin() + ptrdiff_t(seconds.size() / 2));
  return 1000 * seconds[seconds.size() / 2];
}

// The clients' calls of one round: each writes an object and reads it back, or only reads.
void ClientCalls(Client& client, int index, int round, bool writes) {
  const std::string key = fmt::format("object-{}", index);
  if (writes) {
    client.Call(
        "PUT", "/v2/storage",
        fmt::format(R"({{"objects":[{{"collection":"bench","key":"{}","value":"{}","version":""}}]}})", key,
                    Escaped(Value(round))));
  }
  client.Call("POST", "/v2/storage",
              fmt::format(R"({{"object_ids":[{{"collection":"bench","key":"{}"}}]}})", key));
}

std::vector<std::unique_ptr<Client>> LoggedIn(int count, const std::vector<std::string>& servers) {
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < count; ++i) {
    clients.push_back(std::make_unique<Client>(servers[size_t(i) % servers.size()]));
    clients.back()->LogIn(i);
  }
  return clients;
}

// 2,048 writes, each read back, or 2,048 reads, by the clients at once, each of its own objects. Each round
// of writes follows one of the floor's in the same moment.
void ServerStorage(benchmark::State& state, bool writes) {
  const int count = int(state.range(0));
  const std::filesystem::path folder = BenchFolder();
  {
    game_server::GameServer server({.database = folder / "store.db",
                                    .keyFile = folder / "token.key",
                                    .settings = game_server::ShippedSettings()});
    server.Start();
    BareStore floor(folder / "bare.db");
    std::vector<std::unique_ptr<Client>> clients = LoggedIn(count, {server.BaseUrl()});
    if (!writes)
      Round(count, [&](int client, int index) { ClientCalls(*clients[size_t(client)], index, 0, true); });
    int round = 0;
    double serverSeconds = 0, floorSeconds = 0;
    std::vector<double> latencies;
    for (auto _ : state) {
      ++round;
      if (writes)
        floorSeconds += Round(count, [&](int client, int index) { floor.Write(client, index, round); });
      const double seconds = Round(
          count, [&](int client, int index) { ClientCalls(*clients[size_t(client)], index, round, writes); },
          &latencies);
      state.SetIterationTime(seconds);
      serverSeconds += seconds;
    }
    state.counters[writes ? "writes/s" : "reads/s"] =
        benchmark::Counter(double(kCalls), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["p50 ms"] = MedianMilliseconds(latencies);
    if (writes) {
      state.counters["floor writes/s"] = double(kCalls) * double(state.iterations()) / floorSeconds;
      state.counters["of floor"] = floorSeconds / serverSeconds;
    }
  }
  std::filesystem::remove_all(folder);
}

void ServerWrites(benchmark::State& state) { ServerStorage(state, true); }
void ServerReads(benchmark::State& state) { ServerStorage(state, false); }

void ForClientCounts(benchmark::internal::Benchmark* runs) {
  runs->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Arg(8)->Arg(32)->Arg(128);
}

// One server program of the build, beside this one, on the settings given; stopped when it goes.
class ServerProcess {
 public:
  ServerProcess(const std::filesystem::path& settings, const std::filesystem::path& keyFile) {
    std::error_code error;
    const std::string program =
        (std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "doubleton-server").string();
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("no pipe");
    _pid = fork();
    if (_pid == 0) {
      // A benchmark stopped midway takes its servers with it.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      dup2(output[1], STDOUT_FILENO);
      close(output[0]);
      close(output[1]);
      execl(program.c_str(), program.c_str(), "--port", "0", "--settings", settings.c_str(), "--key-file",
            keyFile.c_str(), "--db", "/dev/null/unused", nullptr);
      _exit(127);
    }
    close(output[1]);
    FILE* lines = fdopen(output[0], "r");
    char line[256] = {};
    const bool started = fgets(line, sizeof line, lines) != nullptr;
    fclose(lines);
    const std::string text = line;
    const size_t at = text.find("listening on ");
    if (!started || at == std::string::npos) throw std::runtime_error("the server program did not start");
    _url = text.substr(at + 13, text.find_last_not_of("\r\n") - at - 12);
  }
  ~ServerProcess() {
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
  }
  ServerProcess(const ServerProcess&) = delete;

  const std::string& Url() const { return _url; }

 private:
  pid_t _pid = -1;
  std::string _url;
};

// Writes, each read back, by clients shared out among one or two server programs on one PostgreSQL database.
void PostgresWrites(benchmark::State& state) {
  const int count = int(state.range(0));
  const int processes = int(state.range(1));
  const std::filesystem::path folder = BenchFolder();
  {
    PostgresCluster cluster;
    std::ifstream shipped(game_server::ShippedSettings());
    std::string settings((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    settings.insert(settings.find('{') + 1,
                    fmt::format(R"("store": {{"postgresql": "{}"}},)", cluster.NewDatabase("bench")));
    std::ofstream(folder / "settings.json") << settings;
    std::vector<std::unique_ptr<ServerProcess>> servers;
    std::vector<std::string> urls;
    for (int i = 0; i < processes; ++i) {
      servers.push_back(std::make_unique<ServerProcess>(folder / "settings.json", folder / "token.key"));
      urls.push_back(servers.back()->Url());
    }
    std::vector<std::unique_ptr<Client>> clients = LoggedIn(count, urls);
    int round = 0;
    std::vector<double> latencies;
    for (auto _ : state) {
      ++round;
      state.SetIterationTime(Round(
          count, [&](int client, int index) { ClientCalls(*clients[size_t(client)], index, round, true); },
          &latencies));
    }
    state.counters["p50 ms"] = MedianMilliseconds(latencies);
    state.counters["writes/s"] =
        benchmark::Counter(double(kCalls), benchmark::Counter::kIsIterationInvariantRate);
    clients.clear();
  }
  std::filesystem::remove_all(folder);
}

// One read of 100 objects of 256 bytes, the most that a call names, from the store itself: the SQLite file
// beside a PostgreSQL database over loopback, in the same run.
void StoreBatchRead(benchmark::State& state) {
  constexpr int kObjects = 100;
  const bool postgres = state.range(0) != 0;
  const std::filesystem::path folder = BenchFolder();
  {
    std::optional<PostgresCluster> cluster;
    game_server::StoreOptions options{.sqliteFile = folder / "store.db"};
    if (postgres) options.postgresql = cluster.emplace().NewDatabase("batch");
    const std::unique_ptr<game_server::Store> store = game_server::OpenStore(options);
    const std::string owner = store->CreateAccount("bench-device-0001", "", 0).id;
    std::vector<game_server::WriteObject> objects;
    std::vector<game_server::ObjectId> ids;
    for (int i = 0; i < kObjects; ++i) {
      objects.push_back({.collection = "bench", .key = fmt::format("object-{}", i), .value = Value(i)});
      ids.push_back({.collection = "bench", .key = objects.back().key});
    }
    if (!store->WriteObjects(owner, objects, 0)) throw std::runtime_error("the objects were not written");
    for (auto _ : state) {
      const auto found = store->ReadObjects(owner, ids, SIZE_MAX);
      if (!found || found->size() != size_t(kObjects)) throw std::runtime_error("the objects were not read");
      benchmark::DoNotOptimize(found);
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(StoreBatchRead)->Unit(benchmark::kMicrosecond)->ArgName("postgres")->Arg(0)->Arg(1);
BENCHMARK(ServerWrites)->Apply(ForClientCounts);
BENCHMARK(ServerReads)->Apply(ForClientCounts);
BENCHMARK(PostgresWrites)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->ArgNames({"clients", "processes"})
    ->ArgsProduct({{32, 128}, {1, 2}});
