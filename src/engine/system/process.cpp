/*
 * Runs a program to its end and returns what it wrote. Run points the child's output and error
 * streams at two temporary files, waits for it, then reads both back; its exit status is not
 * passed on.
 */
#include "engine/system/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace process {
namespace {

// Unlike a pipe, a nameless file cannot fill up while we wait for the program.
class Capture {
 public:
  Capture() {
    if (!_file) throw std::system_error(errno, std::generic_category(), "no temporary file");
  }

  int Descriptor() const { return fileno(_file.get()); }

  std::string Text() const {
    // The child's copy of the descriptor shares this file's position, which its writing left at
    // the end.
    std::rewind(_file.get());
    std::string text;
    for (int c = std::fgetc(_file.get()); c != EOF; c = std::fgetc(_file.get())) text += char(c);
    return text;
  }

 private:
  std::unique_ptr<FILE, int (*)(FILE*)> _file{std::tmpfile(), std::fclose};
};

}  // namespace

Output Run(std::vector<std::string> command) {
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  const Capture output;
  const Capture errors;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output.Descriptor(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors.Descriptor(), STDERR_FILENO);
  pid_t child = 0;
  const int failure = posix_spawnp(&child, arguments.front(), &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error number rather than setting errno.
  if (failure != 0) throw std::system_error(failure, std::generic_category(), command.front());

  // A signal can interrupt the wait before the child has ended; only then is it tried again.
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  return {output.Text(), errors.Text()};
}

}  // namespace process
