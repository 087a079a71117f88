// The game server against clients that idle, trickle, send too much or send nonsense, over real
// connections on loopback.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/data/encoding.h"
#include "engine/data/json.h"
#include "server/game_server.h"
#include "server/test_stores.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kSettings = R"({
  "server_keys": ["test-key"],
  "http": {"max_connections": 2000, "max_connections_per_address": 4000, "max_request_line_bytes": 1024,
           "max_header_bytes": 4096, "max_body_bytes": 65536, "idle_seconds": 2, "header_seconds": 2,
           "body_seconds": 2, "write_seconds": 2}
})";

// One client connection, spoken to byte by byte.
class Connection {
 public:
  // From `from`, one of the loopback addresses, when given.
  explicit Connection(int port, const char* from = nullptr) : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
    if (from) {
      sockaddr_in source{};
      source.sin_family = AF_INET;
      inet_pton(AF_INET, from, &source.sin_addr);
      bind(_socket, reinterpret_cast<sockaddr*>(&source), sizeof source);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    _connected = connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const int on = 1;
    setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  ~Connection() { close(_socket); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Connected() const { return _connected; }

  // False once the server has closed its side.
  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(size_t(sent));
    }
    return true;
  }

  // The next whole answer: its status and body; status 0 when none came in time or the connection closed.
  std::pair<int, std::string> Answer(std::chrono::milliseconds within = 5000ms) {
    const Clock::time_point deadline = Clock::now() + within;
    for (;;) {
      const size_t headEnd = _received.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        const std::string head = _received.substr(0, headEnd);
        const size_t lengthAt = head.find("Content-Length: ");
        const size_t length = lengthAt == std::string::npos ? 0 : std::stoul(head.substr(lengthAt + 16));
        if (_received.size() >= headEnd + 4 + length) {
          const int status = std::stoi(head.substr(9, 3));
          std::string body = _received.substr(headEnd + 4, length);
          _received.erase(0, headEnd + 4 + length);
          return {status, body};
        }
      }
      if (!Receive(deadline)) return {0, ""};
    }
  }

  // The head of the next answer, which has no body, as that of a HEAD.
  std::string Head(std::chrono::milliseconds within = 5000ms) {
    const Clock::time_point deadline = Clock::now() + within;
    for (;;) {
      const size_t headEnd = _received.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        std::string head = _received.substr(0, headEnd);
        _received.erase(0, headEnd + 4);
        return head;
      }
      if (!Receive(deadline)) return {};
    }
  }

  // Whether the server closes the connection by then.
  bool ClosedBy(Clock::time_point deadline) {
    while (Receive(deadline)) _received.clear();
    return _closed;
  }

 private:
  bool Receive(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd wanted{_socket, POLLIN, 0};
    if (left <= 0 || poll(&wanted, 1, int(left)) <= 0) return false;
    char bytes[16384];
    const ssize_t count = recv(_socket, bytes, sizeof bytes, 0);
    if (count <= 0) {
      _closed = true;
      return false;
    }
    _received.append(bytes, size_t(count));
    return true;
  }

  int _socket;
  bool _connected = false;
  bool _closed = false;
  std::string _received;
};

std::string Request(std::string_view method, std::string_view path, std::string_view body,
                    std::string_view authorization = {}) {
  std::string request = std::string(method) + " " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (!authorization.empty()) request += "Authorization: " + std::string(authorization) + "\r\n";
  if (!body.empty()) request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return request + "\r\n" + std::string(body);
}

std::string LoginRequest(std::string_view device, std::string_view username = "") {
  return Request("POST", "/v2/account/authenticate/device?create=true&username=" + std::string(username),
                 Json::Object({{"id", device}}).Dump(), "Basic " + base64::Encode("test-key:"));
}

// A server on its own folder's SQLite file, or on a database of the test's PostgreSQL cluster.
class HttpLimitsTest : public ::testing::Test {
 protected:
  explicit HttpLimitsTest(StoreKind store = StoreKind::kSqlite) : database(NewTestDatabase(store)) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "settings.json") << SettingsOn(kSettings, database);
    server = std::make_unique<game_server::GameServer>(
        game_server::ServerOptions{.database = folder / "store.db",
                                   .keyFile = folder / "token.key",
                                   .settings = folder / "settings.json"});
    server->Start();
  }
  ~HttpLimitsTest() override {
    server.reset();
    std::filesystem::remove_all(folder);
  }

  std::pair<int, std::string> Call(const std::string& request) {
    Connection connection(server->Port());
    connection.Send(request);
    return connection.Answer();
  }

  std::string Token(std::string_view device) {
    const auto [status, body] = Call(LoginRequest(device));
    EXPECT_EQ(status, 200) << body;
    return "Bearer " + Json::Parse(body)["token"].AsString();
  }

  // A test on a store is named "Test/Store".
  static std::string FolderName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::ranges::replace(name, '/', '-');
    return "doubleton-http-" + std::to_string(getpid()) + "-" + name;
  }

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / FolderName();
  const std::string database;  // empty on SQLite
  std::unique_ptr<game_server::GameServer> server;
};

// The calls that reach the store, on each store. The bounds of connections and requests, which the tests
// of HttpLimitsTest hold the server to, are the same whatever the store, which only logs their clients in.
class HttpLimitsStoreTest : public testing::WithParamInterface<StoreKind>, public HttpLimitsTest {
 protected:
  HttpLimitsStoreTest() : HttpLimitsTest(GetParam()) {}
};

// Enough descriptors for both ends of the held connections, where the system allows it.
int HeldConnections(int wanted) {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  return int(std::min<rlim_t>(rlim_t(wanted), (limit.rlim_cur - 100) / 2));
}

TEST_F(HttpLimitsTest, HeldConnectionsStallNobodyAndAreClosedByTheirTimeOuts) {
  const int count = HeldConnections(500);
  ASSERT_GE(count, 100);
  std::vector<std::unique_ptr<Connection>> idle, trickling;
  for (int i = 0; i < count; ++i) {
    auto& list = i % 2 == 0 ? idle : trickling;
    list.push_back(std::make_unique<Connection>(server->Port()));
    ASSERT_TRUE(list.back()->Connected());
  }
  // Half send a request a byte at a time, which would never end by itself.
  const std::string slow = LoginRequest("slow-device-0001");
  std::atomic<bool> trickle = true;
  std::thread trickler([&] {
    for (size_t at = 0; trickle && at < slow.size(); ++at) {
      for (auto& connection : trickling) connection->Send(slow.substr(at, 1));
      std::this_thread::sleep_for(20ms);
    }
  });
  std::this_thread::sleep_for(200ms);

  // A new client is answered while all of them are still held.
  const Clock::time_point asked = Clock::now();
  const auto [status, body] = Call(LoginRequest("fresh-device-0001"));
  EXPECT_EQ(status, 200) << body;
  EXPECT_FALSE(idle.back()->ClosedBy(asked + 1s)) << "the login waited for the idle connections' time-out";

  // The time-outs of the settings close them all, the trickling ones although bytes keep coming.
  const Clock::time_point deadline = asked + 2s + 2s;
  int closed = 0;
  for (auto& connection : idle) closed += connection->ClosedBy(deadline);
  for (auto& connection : trickling) closed += connection->ClosedBy(deadline);
  trickle = false;
  trickler.join();
  EXPECT_EQ(closed, count);
}

TEST_P(HttpLimitsStoreTest, KeptAliveClientsAllLogInWriteAndRead) {
  constexpr int kClients = 128;
  constexpr int kRounds = 5;
  std::atomic<int> failures = 0;
  std::vector<std::thread> clients;
  for (int client = 0; client < kClients; ++client) {
    clients.emplace_back([this, client, &failures] {
      Connection connection(server->Port());
      connection.Send(LoginRequest("kept-alive-" + std::to_string(1000 + client)));
      const auto [status, session] = connection.Answer(20s);
      if (status != 200) return void(++failures);
      const std::string bearer = "Bearer " + Json::Parse(session)["token"].AsString();
      for (int round = 0; round < kRounds; ++round) {
        const std::string value = Json::Object({{"round", round}}).Dump();
        const Json object =
            Json::Object({{"collection", "c"}, {"key", "k"}, {"value", value}, {"version", ""}});
        connection.Send(
            Request("PUT", "/v2/storage", Json::Object({{"objects", Json::Array({object})}}).Dump(), bearer));
        const bool wrote = connection.Answer(20s).first == 200;
        const Json id = Json::Object({{"collection", "c"}, {"key", "k"}});
        connection.Send(
            Request("POST", "/v2/storage", Json::Object({{"object_ids", Json::Array({id})}}).Dump(), bearer));
        const auto [readStatus, read] = connection.Answer(20s);
        if (!wrote || readStatus != 200 || Json::Parse(read)["objects"][0]["value"].AsString() != value)
          ++failures;
      }
    });
  }
  for (std::thread& client : clients) client.join();
  EXPECT_EQ(failures, 0);
}

TEST_F(HttpLimitsTest, OversizedRequestsAreRefusedAsTheyArrive) {
  const std::string head = "PUT /v2/storage HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  const std::string chunk = "1000\r\n" + std::string(0x1000, ' ') + "\r\n";
  struct Case {
    const char* what;
    std::string start;  // sent first
    std::string more;   // then again and again, 8 MB in all unless refused
    int status;
  };
  const Case cases[] = {
      {"a declared body over the limit", head + "Content-Length: 300000000\r\n\r\n", std::string(0x1000, ' '),
       413},
      {"a chunked body over the limit", head + "Transfer-Encoding: chunked\r\n\r\n", chunk, 413},
      {"headers over the limit", head, "X-Filler: " + std::string(1000, 'x') + "\r\n", 431},
      {"a request line over the limit", "GET /" + std::string(2000, 'a') + " HTTP/1.1\r\n", "X: y\r\n", 414},
  };
  for (const Case& test : cases) {
    Connection connection(server->Port());
    connection.Send(test.start);
    size_t sent = test.start.size();
    // The refusal may cut the sending short; what was sent by then shows that nothing more was read.
    while (sent < (8u << 20) && connection.Send(test.more)) {
      sent += test.more.size();
      if (test.status == 414 && sent > 4000) break;
    }
    if (test.status == 414) connection.Send("\r\n");
    const auto [status, body] = connection.Answer();
    EXPECT_EQ(status, test.status) << test.what << ": " << body;
    EXPECT_EQ(Json::Parse(body.empty() ? "{}" : body)["code"].AsInt(), 3) << test.what;
    EXPECT_TRUE(connection.ClosedBy(Clock::now() + 5s)) << test.what;
  }
  // The server goes on answering.
  EXPECT_EQ(Call(LoginRequest("after-refusals-01")).first, 200);
}

TEST_P(HttpLimitsStoreTest, ABodylessPutOrPostReadsAsEmpty) {
  const std::string bearer = Token("bodyless-device-01");
  for (const char* method : {"PUT", "POST"}) {
    const std::string path = std::string(method) == "PUT" ? "/v2/account" : "/v2/storage";
    const auto [status, body] = Call(std::string(method) + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                     "Authorization: " + bearer + "\r\n\r\n");
    EXPECT_EQ(status, 200) << method << ": " << body;
  }
}

TEST_F(HttpLimitsTest, ConnectionsPastTheBoundAreClosedAndTheOthersGoOn) {
  std::string settings = kSettings;
  settings.replace(settings.find("2000"), 4, "3");
  std::ofstream(folder / "few.json") << settings;
  game_server::GameServer few(
      {.database = folder / "few.db", .keyFile = folder / "few.key", .settings = folder / "few.json"});
  few.Start();
  std::vector<std::unique_ptr<Connection>> held;
  for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<Connection>(few.Port()));
  std::this_thread::sleep_for(100ms);
  Connection over(few.Port());
  EXPECT_TRUE(over.ClosedBy(Clock::now() + 1s));
  held.front()->Send(LoginRequest("within-bound-001"));
  EXPECT_EQ(held.front()->Answer().first, 200);
}

TEST_F(HttpLimitsTest, OneAddressHoldsOnlyItsShareOfTheConnections) {
  std::string settings = kSettings;
  settings.replace(settings.find("4000"), 4, "3");
  std::ofstream(folder / "share.json") << settings;
  game_server::GameServer shared(
      {.database = folder / "share.db", .keyFile = folder / "share.key", .settings = folder / "share.json"});
  shared.Start();
  std::vector<std::unique_ptr<Connection>> held;
  for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<Connection>(shared.Port(), "127.0.0.1"));
  std::this_thread::sleep_for(100ms);
  Connection over(shared.Port(), "127.0.0.1");
  EXPECT_TRUE(over.ClosedBy(Clock::now() + 1s));
  // Another address is served while the first holds its share, and the first gets back what it lets go.
  Connection other(shared.Port(), "127.0.0.2");
  other.Send(LoginRequest("other-address-01"));
  EXPECT_EQ(other.Answer().first, 200);
  held.pop_back();
  std::this_thread::sleep_for(100ms);
  Connection again(shared.Port(), "127.0.0.1");
  again.Send(LoginRequest("same-address-001"));
  EXPECT_EQ(again.Answer().first, 200);
}

TEST_F(HttpLimitsTest, AHeadIsAnsweredWithoutBodyAndUnknownCodingsAreRefused) {
  Connection connection(server->Port());
  connection.Send("HEAD /v2/server_time HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  const std::string head = connection.Head();
  EXPECT_TRUE(head.starts_with("HTTP/1.1 200")) << head;
  EXPECT_NE(head.find("Content-Length: "), std::string::npos) << head;
  // Nothing of a body came before the next answer.
  connection.Send(Request("GET", "/v2/server_time", ""));
  const auto [status, body] = connection.Answer();
  EXPECT_EQ(status, 200);
  EXPECT_TRUE(Json::Parse(body)["epoch_seconds"].IsNumber()) << body;

  const std::string login = Json::Object({{"id", "coded-device-01"}}).Dump();
  const std::string chunked = fmt::format("{:x}\r\n{}\r\n0\r\n\r\n", login.size(), login);
  for (const auto& [coding, wanted] :
       {std::pair{"gzip, chunked", 501}, std::pair{"chunked, chunked", 501}, std::pair{"Chunked", 200}}) {
    Connection coded(server->Port());
    coded.Send(
        "POST /v2/account/authenticate/device?create=true&username= HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Authorization: Basic " +
        base64::Encode("test-key:") + "\r\nTransfer-Encoding: " + coding + "\r\n\r\n" + chunked);
    EXPECT_EQ(coded.Answer().first, wanted) << coding;
  }
}

TEST_P(HttpLimitsStoreTest, AReadThatWouldAnswerPastTheBoundIsRefusedWhole) {
  // The settings bound an answer by the body limit, 64 kB.
  const std::string bearer = Token("big-reader-0001");
  const auto write = [&](std::string_view key, size_t bytes) {
    const Json object = Json::Object({{"collection", "big"},
                                      {"key", key},
                                      {"value", Json::Object({{"a", std::string(bytes, 'x')}}).Dump()}});
    return Call(Request("PUT", "/v2/storage", Json::Object({{"objects", Json::Array({object})}}).Dump(),
                        bearer))
        .first;
  };
  const auto read = [&](std::vector<std::string_view> keys) {
    Json ids = Json::Array();
    for (std::string_view key : keys) ids.Add(Json::Object({{"collection", "big"}, {"key", key}}));
    return Call(Request("POST", "/v2/storage", Json::Object({{"object_ids", ids}}).Dump(), bearer));
  };
  ASSERT_EQ(write("one", 40000), 200);
  ASSERT_EQ(write("two", 40000), 200);
  const auto [refused, why] = read({"one", "two"});
  EXPECT_EQ(refused, 400) << why;
  EXPECT_EQ(Json::Parse(why)["code"].AsInt(), 3) << why;
  for (const auto& keys : {std::vector<std::string_view>{"one"}, {"two", "absent"}}) {
    const auto [status, body] = read(keys);
    EXPECT_EQ(status, 200) << keys[0];
    EXPECT_EQ(Json::Parse(body)["objects"].Size(), 1u) << keys[0];
  }
  // A value that no answer could carry is not stored, so what is stored can always be read.
  EXPECT_EQ(write("huge", 65300), 400);
  EXPECT_TRUE(Json::Parse(read({"huge"}).second)["objects"].Items().empty());
}

TEST_P(HttpLimitsStoreTest, CrossedMergesAnswerAConflictAndOneOfThemMerges) {
  for (int pair = 0; pair < 20; ++pair) {
    const std::string first = Token("crossed-a-" + std::to_string(1000 + pair));
    const std::string second = Token("crossed-b-" + std::to_string(1000 + pair));
    const auto merge = [this](const std::string& keep, const std::string& from) {
      const std::string token = from.substr(std::string_view("Bearer ").size());
      return Call(Request("POST", "/v2/account/merge",
                          Json::Object({{"from_account_session_token", token}}).Dump(), keep));
    };
    std::pair<int, std::string> answers[2];
    std::thread other([&] { answers[1] = merge(second, first); });
    answers[0] = merge(first, second);
    other.join();
    int merged = 0;
    for (const auto& [status, body] : answers) {
      EXPECT_TRUE(status == 200 || status == 409 || status == 401) << status << " " << body;
      merged += status == 200;
    }
    EXPECT_EQ(merged, 1);
  }
}

TEST_P(HttpLimitsStoreTest, AServerThatCannotListenStopsAndMakesNothing) {
  for (const int port : {server->Port(), 70000, 65536, -1}) {
    try {
      game_server::GameServer second({.database = folder / "second.db",
                                      .keyFile = folder / "second.key",
                                      .settings = folder / "settings.json",
                                      .port = port});
      ADD_FAILURE() << "a second server listened on " << port << ", at " << second.Port();
    } catch (const std::runtime_error& error) {
      if (port == server->Port())
        EXPECT_NE(std::string(error.what()).find("already in use"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "second.db")) << port;
    EXPECT_FALSE(std::filesystem::exists(folder / "second.key")) << port;
  }
  EXPECT_EQ(Call(LoginRequest("still-served-0001")).first, 200);
}

INSTANTIATE_TEST_SUITE_P(Stores, HttpLimitsStoreTest, kBothStores, StoreName);

}  // namespace
