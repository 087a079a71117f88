/*
 * Runs git as a child process and hands back its output. The hash lookup goes through the same
 * runner, so failures there reach its caller as exceptions.
 */
#include "core/tools/git_utils.h"

#include <sstream>

#include "engine/base/logging.h"
#include "engine/system/process.h"

std::string GitUtils::RunGitCommand(const std::string& gitCommand) {
  // "rev-parse --verify HEAD" becomes git, rev-parse, --verify, HEAD. Quotes do not hold words
  // together.
  std::vector<std::string> command = {"git"};
  std::istringstream words(gitCommand);
  for (std::string word; words >> word;) command.push_back(word);

  process::Output result;
  try {
    result = process::Run(command);
  } catch (const std::exception&) {
    logging::Error("Git is not set-up correctly, required to be on PATH, and to be a git project.");
    throw;
  }
  // "fatal" counts as failure wherever it appears in the output.
  if (result.output.empty() || result.output == "no-git" ||
      result.output.find("fatal") != std::string::npos) {
    throw std::runtime_error("Command: git " + gitCommand + " Failed\n" + result.output + result.errors);
  }
  // With usable output, error text is logged and does not throw.
  if (!result.errors.empty()) logging::Error("Git Error: {}", result.errors);
  return result.output;
}

std::string GitUtils::RetrieveCurrentCommithash(bool shortHash) {
  std::string hash = RunGitCommand(shortHash ? "rev-parse --short --verify HEAD" : "rev-parse --verify HEAD");
  // Removes the line break that git prints after the hash.
  std::erase_if(hash, [](unsigned char c) { return std::isspace(c); });
  return hash;
}
