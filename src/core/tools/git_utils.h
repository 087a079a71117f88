#pragma once

#include <string>

// Asks git about the working folder, for the hash that a build stores in its debug settings.
class GitUtils {
 public:
  // The arguments are split at blanks and reach no shell. Throws if git is missing, fails or prints nothing.
  static std::string RunGitCommand(const std::string& gitCommand);
  static std::string RetrieveCurrentCommithash(bool shortHash);
};
