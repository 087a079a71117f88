#pragma once

#include <string>
#include <vector>

// Other programs, for developer tools.
namespace process {

struct Output {
  std::string output;
  std::string errors;
};

// Runs a program from PATH with those arguments, without a shell, and waits for it. Throws
// std::system_error if it cannot be started.
Output Run(std::vector<std::string> command);

}  // namespace process
