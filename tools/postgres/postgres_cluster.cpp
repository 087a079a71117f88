#include "postgres/postgres_cluster.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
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

// Starts the program with its arguments as the cluster's owner, its output going to `output`. One that must
// die with this process is told so by the system should this process end without stopping it; the thread
// that starts it must then last as long as it.
pid_t Start(std::vector<std::string> arguments, const std::string& output = "/dev/null",
            bool dieWithThisProcess = false) {
  if (geteuid() == 0) arguments.insert(arguments.begin(), {"runuser", "-u", "nobody", "--"});
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot start " + arguments.front());
  if (child == 0) {
    // The user switch passes a SIGTERM on to the server, which then stops.
    if (dieWithThisProcess && (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)) _exit(1);
    // The cluster's owner may not enter the folder this program runs in.
    if (chdir("/") != 0) _exit(1);
    // Their chatter would bury a test's own output; errors still show, unless they go to a log.
    const int sink = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(sink, STDOUT_FILENO);
    if (output != "/dev/null") dup2(sink, STDERR_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

// The program's exit status once it ends, or -1 when a signal ended it.
int Wait(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Run(std::vector<std::string> arguments) { return Wait(Start(std::move(arguments))); }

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
    _server = Start(
        {(_programs / "postgres").string(), "-D", data, "-c", "listen_addresses=127.0.0.1", "-c",
         "unix_socket_directories=", "-c", "port=" + std::to_string(_port), "-c", "max_connections=200"},
        (_folder / "log").string(), true);
    _running = AwaitReady();
  }
  if (!_running)
    throw std::runtime_error("the PostgreSQL cluster did not start; see " + (_folder / "log").string());
}

bool PostgresCluster::AwaitReady() {
  for (int tries = 0; tries < 600; ++tries) {
    if (waitpid(_server, nullptr, WNOHANG) == _server) return false;
    if (Run({(_programs / "pg_isready").string(), "-q", "-h", "127.0.0.1", "-p", std::to_string(_port)}) == 0)
      return true;
    usleep(50'000);
  }
  kill(_server, SIGTERM);
  Wait(_server);
  return false;
}

PostgresCluster::~PostgresCluster() {
  if (_running) {
    Run({(_programs / "pg_ctl").string(), "-D", (_folder / "data").string(), "-m", "immediate", "-w", "-s",
         "stop"});
    Wait(_server);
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
