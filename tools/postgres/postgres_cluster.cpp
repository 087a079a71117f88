#include "postgres/postgres_cluster.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

namespace {

// The newest installed server's programs: Debian keeps them out of PATH, under their version.
std::filesystem::path ServerPrograms() {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
    const std::string version = entry.path().filename().string();
    if (!version.empty() && std::ranges::all_of(version, ::isdigit) &&
        std::filesystem::exists(entry.path() / "bin/initdb", error))
      found.push_back(entry.path() / "bin");
  }
  std::ranges::sort(found, [](const auto& a, const auto& b) {
    return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
  });
  if (!found.empty()) return found.back();
  for (const char* folder : {"/usr/local/bin", "/usr/bin"}) {
    if (std::filesystem::exists(std::filesystem::path(folder) / "initdb", error)) return folder;
  }
  throw std::runtime_error("PostgreSQL's server programs (initdb, pg_ctl) are not installed");
}

// Runs the program with its arguments as the cluster's owner, and answers its exit status.
int Run(std::vector<std::string> arguments) {
  if (geteuid() == 0) arguments.insert(arguments.begin(), {"runuser", "-u", "nobody", "--"});
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot start " + arguments.front());
  if (child == 0) {
    // Their chatter would bury a test's own output; their errors still show.
    const int nothing = open("/dev/null", O_WRONLY);
    dup2(nothing, STDOUT_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int FreeLoopbackPort() {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof address;
  const bool bound = bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  close(listener);
  if (!bound) throw std::runtime_error("no free loopback port");
  return ntohs(address.sin_port);
}

}  // namespace

PostgresCluster::PostgresCluster() : _programs(ServerPrograms()) {
  // The user nobody must reach the folder, which a private temporary folder of root's would not let it.
  std::filesystem::path scratch = std::filesystem::temp_directory_path();
  if (geteuid() == 0 && access(scratch.c_str(), X_OK) == 0 &&
      (std::filesystem::status(scratch).permissions() & std::filesystem::perms::others_exec) ==
          std::filesystem::perms::none)
    scratch = "/tmp";
  std::string pattern = (scratch / "doubleton-postgres-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  _folder = pattern;
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || chown(_folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
      throw std::runtime_error("cannot hand the scratch folder to the user nobody");
  }
  const std::string data = (_folder / "data").string();
  if (Run({(_programs / "initdb").string(), "-D", data, "-U", "doubleton", "-A", "trust", "-E", "UTF8",
           "--no-locale", "--no-sync"}) != 0) {
    throw std::runtime_error("initdb failed in " + _folder.string());
  }
  // Another program may take the free port before the cluster does; a new one is tried then.
  for (int attempt = 0; attempt < 5 && !_running; ++attempt) {
    _port = FreeLoopbackPort();
    const std::string settings =
        "-c listen_addresses=127.0.0.1 -c unix_socket_directories='' -c port=" + std::to_string(_port) +
        " -c max_connections=200";
    _running = Run({(_programs / "pg_ctl").string(), "-D", data, "-l", (_folder / "log").string(), "-o",
                    settings, "-w", "-s", "start"}) == 0;
  }
  if (!_running)
    throw std::runtime_error("the PostgreSQL cluster did not start; see " + (_folder / "log").string());
}

PostgresCluster::~PostgresCluster() {
  if (_running) {
    Run({(_programs / "pg_ctl").string(), "-D", (_folder / "data").string(), "-m", "immediate", "-w", "-s",
         "stop"});
  }
  std::error_code error;
  std::filesystem::remove_all(_folder, error);
}

PostgresCluster& PostgresCluster::ForThisRun() {
  static PostgresCluster cluster;
  return cluster;
}

std::string PostgresCluster::Connection(const std::string& database) const {
  return "host=127.0.0.1 port=" + std::to_string(_port) + " user=doubleton dbname=" + database;
}

std::string PostgresCluster::NewDatabase(const std::string& name) {
  if (Run({(_programs / "createdb").string(), "-h", "127.0.0.1", "-p", std::to_string(_port), "-U",
           "doubleton", name}) != 0) {
    throw std::runtime_error("cannot make the database " + name);
  }
  return Connection(name);
}
