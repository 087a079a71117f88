#pragma once

#include <filesystem>
#include <string>

// A PostgreSQL cluster of its own for a test or a benchmark: made in a scratch folder, listening on a free
// loopback port only, and stopped and removed when it goes; a program killed before that takes its server
// with it. PostgreSQL refuses to run as root, so under root the cluster runs as the user "nobody".
class PostgresCluster {
 public:
  // Throws with the reason when PostgreSQL is not installed or the cluster does not start.
  PostgresCluster();
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  // One cluster for the whole run of a program, started at its first use.
  static PostgresCluster& ForThisRun();

  int Port() const { return _port; }
  // Makes an empty database and answers libpq's connection string for it.
  std::string NewDatabase(const std::string& name);

 private:
  std::string Connection(const std::string& database) const;
  // False when the server ended, or did not answer in time.
  bool AwaitReady();

  std::filesystem::path _programs;
  std::filesystem::path _folder;
  int _port = 0;
  int _server = -1;  // the process that runs the server
  bool _running = false;
};
