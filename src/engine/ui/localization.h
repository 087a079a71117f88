#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/async/event.h"

// The terms of assets/text/*.json in the player's language. A text may hold "{0}", "{1}" for the
// arguments of `Format`, and "{NAME}" for a named parameter, which a label fills in.
namespace localization {

struct LanguageInfo {
  std::string code;  // "en", "zh-Hans"
  std::string name;  // In the language itself.
};

const std::vector<LanguageInfo>& Languages();
// The code of the forced language, else of the saved choice, else of the system's.
const std::string& Language();
// Saves the choice and tells everybody. An unknown code is ignored.
void SetLanguage(std::string_view code);
Event<>& LanguageChanged();

bool HasTerm(std::string_view term);
// Every term's text in the player's language, one after another: what the game's own texts may show.
std::string EveryText();
// An unknown term is its own translation; one that lacks this language is given in English.
std::string Translate(std::string_view term);
// The term that names `count` of something: TERM_ONE for a count of one, where the texts have it, else TERM.
std::string CountedTerm(std::string_view term, long long count);

// A placeholder without an argument stays as it is.
std::string FillArguments(std::string_view text, const std::vector<std::string>& arguments);
template <class... Args>
std::string FormatText(std::string_view text, const Args&... args) {
  return FillArguments(text, {fmt::to_string(args)...});
}
// Translates, then formats: Format("ID_X_VALUE", 3) is "x3".
template <class... Args>
std::string Format(std::string_view term, const Args&... args) {
  return FormatText(Translate(term), args...);
}

using Parameters = std::map<std::string, std::string, std::less<>>;
using ParameterSource = std::function<std::optional<std::string>(std::string_view name)>;
// Answers for the named parameters that a label does not have itself.
Subscription AddParameterSource(ParameterSource source);
// A parameter that nobody knows stays as it is.
std::string FillParameters(std::string_view text, const Parameters& own = {});

}  // namespace localization
