// The game server as the games use it: eight clients at once, each on its own connection, writing and
// reading its objects over loopback, every write committed to the store before its answer.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fmt/format.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "server/game_server.h"

namespace {

constexpr int kClients = 8;
constexpr int kCallsPerClient = 1000 / kClients;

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

// 1,000 writes (or reads) by 8 clients at once, each of its own objects.
void ServerStorage(benchmark::State& state, bool writes) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("doubleton-bench-{}", getpid());
  std::filesystem::remove_all(folder);
  {
    game_server::GameServer server({.database = folder / "store.db",
                                    .keyFile = folder / "token.key",
                                    .settings = game_server::ShippedSettings()});
    server.Start();
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < kClients; ++i) {
      clients.push_back(std::make_unique<Client>(server.BaseUrl()));
      clients.back()->LogIn(i);
    }
    int round = 0;
    for (auto _ : state) {
      ++round;
      std::vector<std::thread> threads;
      for (auto& client : clients) {
        threads.emplace_back([&client, writes, round] {
          for (int call = 0; call < kCallsPerClient; ++call) {
            const std::string key = fmt::format("object-{}", call);
            if (writes) {
              client->Call(
                  "PUT", "/v2/storage",
                  fmt::format(
                      R"({{"objects":[{{"collection":"bench","key":"{}","value":"{{\"round\":{}}}","version":""}}]}})",
                      key, round));
            } else {
              client->Call("POST", "/v2/storage",
                           fmt::format(R"({{"object_ids":[{{"collection":"bench","key":"{}"}}]}})", key));
            }
          }
        });
      }
      for (std::thread& thread : threads) thread.join();
    }
    state.counters["calls/s"] =
        benchmark::Counter(double(kClients * kCallsPerClient), benchmark::Counter::kIsIterationInvariantRate);
  }
  std::filesystem::remove_all(folder);
}

void ServerWrites(benchmark::State& state) { ServerStorage(state, true); }
void ServerReads(benchmark::State& state) { ServerStorage(state, false); }

}  // namespace

BENCHMARK(ServerWrites)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(ServerReads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
