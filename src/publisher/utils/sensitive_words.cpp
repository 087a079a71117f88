/*
 * Builds a tree of UTF-16 units from the word list and scans texts against it. SetWords fills two
 * forms of one list: `hashtable`, which MatchLength walks for masking and for StringCheck, and
 * `filterList`, the whole words for the strict check. Nodes refer to each other by index, which
 * stays valid when the vector grows.
 */
#include "publisher/utils/sensitive_words.h"

#include "engine/base/logging.h"
#include "engine/input/input.h"
#include "publisher/boot/net_serve.h"
#include "publisher/utils/text.h"

void SensitiveWords::OnStarted() { Loadbadwords(); }

void SensitiveWords::OnFrame() {
  if (speakStr.empty()) return;
  const auto selfCheck = [](KeyCode key, const auto& check) {
    if (!input::KeyPressed(key)) return;
    const auto start = std::chrono::steady_clock::now();
    check();
    logging::Info("time：{0}ms", (std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(1));
  };
  selfCheck(KeyCode::S, [this] { logging::Info("输出的结果：{0}", SerachFilterWordAndReplace(speakStr)); });
  selfCheck(KeyCode::D, [this] { logging::Info("CheckName：{0}", strictCheckSensitiveWords(speakStr)); });
  selfCheck(KeyCode::A, [this] { logging::Info("StringCheck：{0}", StringCheck(speakStr)); });
}

void SensitiveWords::Loadbadwords() {
  try {
    NetServe::LoadStreamingAsset("badword.txt", [self = Ref(this)](const std::string& list) {
      // The component may be gone by the time the list arrives.
      if (self) self->SetWords(list);
    });
  } catch (const std::exception& error) {
    logging::Error("SensitiveWords Loadbadwords ErrorInfo:{}", error.what());
  }
}

void SensitiveWords::SetWords(const std::string& list) {
  filterList.clear();
  hashtable.assign(1, {});
  std::vector<std::string> lines = Kx::Split(list, '\n');
  for (std::string& line : lines) {
    // A '\r' goes only where a '\n' followed it; the last piece had none.
    if (&line != &lines.back() && line.ends_with('\r')) line.pop_back();
    size_t node = 0;
    for (const char16_t unit : filterList.emplace_back(Kx::ToUtf16(line))) {
      // A new child gets the index that the next append will fill; a known one keeps its own. "ab"
      // then "ac" makes a=1, b=2, c=3, with a shared.
      node = hashtable[node].children.try_emplace(unit, hashtable.size()).first->second;
      if (node == hashtable.size()) hashtable.emplace_back();
    }
    // An empty line ends at the root, which must not count as the end of a word.
    hashtable[node].IsEnd = node != 0;
  }
}

// The walk stays before a word's last character, so repeats of that character extend the match.
size_t SensitiveWords::MatchLength(const std::u16string& text, size_t begin) const {
  // With "bad" listed, "baddd!" gives 5: each d is looked up from the node of "a". "ba" alone
  // gives 0.
  const TreeNode* node = &hashtable.front();
  bool wordSeen = false;
  size_t end = begin;
  for (; end < text.size(); ++end) {
    const auto child = node->children.find(text[end]);
    if (child == node->children.end()) break;
    if (hashtable[child->second].IsEnd) {
      wordSeen = true;
    } else {
      node = &hashtable[child->second];
    }
  }
  return wordSeen ? end - begin : 0;
}

std::string SensitiveWords::SerachFilterWordAndReplace(const std::string& targetStr) const {
  std::u16string text = Kx::ToUtf16(targetStr);
  for (size_t begin = 0; begin < text.size();) {
    const size_t length = MatchLength(text, begin);
    // Equal lengths keep the later positions valid; a length of 0 changes nothing.
    text.replace(begin, length, length, u'*');
    begin += std::max<size_t>(length, 1);
  }
  return Kx::ToUtf8(text);
}

bool SensitiveWords::StringCheck(const std::string& targetStr) const {
  const std::u16string text = Kx::ToUtf16(targetStr);
  for (size_t begin = 0; begin < text.size(); ++begin) {
    if (MatchLength(text, begin) > 0) return true;
  }
  return false;
}

bool SensitiveWords::strictCheckSensitiveWords(const std::string& str) const {
  const std::u16string text = Kx::ToUtf16(str);
  // Repeats do not matter either: the word "aab" is found in "xbya".
  return std::ranges::any_of(
      filterList, [&](const std::u16string& word) { return word.find_first_not_of(text) == word.npos; });
}
