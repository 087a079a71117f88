#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/utils/singletons.h"

// Masks the words of badword.txt in what the player types. Texts pass unchanged until it has loaded.
class SensitiveWords : public EngineSingleton<SensitiveWords> {
 public:
  // Every match becomes one "*" for each of its UTF-16 units.
  std::string SerachFilterWordAndReplace(const std::string& targetStr) const;
  bool StringCheck(const std::string& targetStr) const;
  // Whether all the characters of some listed word occur in the text, in any order.
  bool strictCheckSensitiveWords(const std::string& str) const;

  void Loadbadwords();
  // Takes the list, one word a line.
  void SetWords(const std::string& list);

  void OnStarted() override;
  void OnFrame() override;

  // If the scene sets a text, the keys S, D and A run the three checks on it and log how long they took.
  std::string speakStr;

 private:
  struct TreeNode {
    std::map<char16_t, size_t> children;  // Positions in `hashtable`.
    bool IsEnd = false;
  };

  size_t MatchLength(const std::u16string& text, size_t begin) const;

  std::vector<std::u16string> filterList;
  std::vector<TreeNode> hashtable = std::vector<TreeNode>(1);  // The root comes first.
};
