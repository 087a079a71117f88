/*
 * Loads the terms of the JSON text assets into one shared Texts and looks them up there in the
 * current language. Placeholders are filled by FillBraces, which finds them and asks a callback
 * for each value: FillArguments answers by position, FillParameters by name, first from the
 * caller's own values, then from the subscribed sources. A change of language only swaps the code
 * and fires the event, since Translate looks up each text anew.
 */
#include "engine/ui/localization.h"

#include <charconv>

#include "engine/base/platform.h"
#include "engine/data/json.h"
#include "engine/engine.h"
#include "engine/system/files.h"
#include "engine/system/prefs.h"

namespace localization {
namespace {

constexpr std::string_view kLanguageKey = "Language";

bool IsKnown(std::string_view code) { return std::ranges::count(Languages(), code, &LanguageInfo::code) > 0; }

// A forced or saved code counts only if Languages() lists it; the system's is returned unchecked.
std::string FirstLanguage() {
  for (const std::string& code : {platform::Options().language, prefs::GetString(kLanguageKey)}) {
    if (IsKnown(code)) return code;
  }
  return platform::SystemLanguage();
}

struct Texts {
  Texts() {
    for (const std::string& name : files::ListAssets("text", ".json")) {
      try {
        const Json file = Json::Parse(files::ReadAsset(name).value_or(""));
        // The files merge into one map, so a term found in two of them takes its text from the
        // later one.
        for (const auto& [term, translations] : file.Members()) terms[term] = translations;
      } catch (const DataError& error) {
        logging::Error("Cannot read {}: {}", name, error.what());
      }
    }
  }

  std::map<std::string, Json, std::less<>> terms;
  std::string language = FirstLanguage();
  Event<> changed;
  // Each source fills in the answer if it is still empty.
  Event<std::string_view, std::optional<std::string>&> parameterWanted;
};

// Replaces each "{name}" that `lookUp` has an answer for.
std::string FillBraces(std::string_view text, const ParameterSource& lookUp) {
  std::string filled;
  // Pairs each '}' with the nearest '{' before it: in "a {b {0}" the name is "0", and "a {b " is
  // kept as text. Values go straight into the result, so braces inside them are not filled again.
  for (size_t close; (close = text.find('}')) != text.npos; text.remove_prefix(close + 1)) {
    const size_t open = text.rfind('{', close);
    const auto value = open == text.npos ? std::nullopt : lookUp(text.substr(open + 1, close - open - 1));
    filled += text.substr(0, value ? open : close + 1);
    filled += value.value_or("");
  }
  return filled += text;
}

}  // namespace

const std::vector<LanguageInfo>& Languages() {
  static const std::vector<LanguageInfo> kLanguages{{"en", "English"}, {"zh-Hans", "简体中文"}};
  return kLanguages;
}

const std::string& Language() { return Global<Texts>().language; }

void SetLanguage(std::string_view code) {
  if (!IsKnown(code)) return;
  prefs::SetString(kLanguageKey, code);
  prefs::Save();
  // Fires only if the code differs from the old one. Language() gives a reference, so the
  // comparison sees the new code whichever side is evaluated first.
  if (std::exchange(Global<Texts>().language, std::string(code)) != Language()) LanguageChanged().Fire();
}

Event<>& LanguageChanged() { return Global<Texts>().changed; }

bool HasTerm(std::string_view term) { return Global<Texts>().terms.contains(term); }

std::string EveryText() {
  std::string texts;
  for (const auto& [term, translations] : Global<Texts>().terms) texts += Translate(term);
  return texts;
}

std::string Translate(std::string_view term) {
  const auto found = Global<Texts>().terms.find(term);
  if (found == Global<Texts>().terms.end()) return std::string(term);
  const Json& text = found->second[Language()];
  return (text.IsString() ? text : found->second["en"]).ToText();
}

std::string CountedTerm(std::string_view term, long long count) {
  std::string one = std::string(term) + "_ONE";
  return count == 1 && HasTerm(one) ? one : std::string(term);
}

std::string FillArguments(std::string_view text, const std::vector<std::string>& arguments) {
  return FillBraces(text, [&](std::string_view name) -> std::optional<std::string> {
    // Starting past the end keeps "{}" and numbers too large for the index as they are, since
    // from_chars leaves the index alone for both.
    size_t index = arguments.size();
    const bool isNumber =
        std::from_chars(name.data(), name.data() + name.size(), index).ptr == name.data() + name.size();
    return isNumber && index < arguments.size() ? std::optional(arguments[index]) : std::nullopt;
  });
}

Subscription AddParameterSource(ParameterSource source) {
  return Global<Texts>().parameterWanted.Subscribe(
      [source = std::move(source)](std::string_view name, std::optional<std::string>& value) {
        if (!value) value = source(name);
      });
}

std::string FillParameters(std::string_view text, const Parameters& own) {
  return FillBraces(text, [&](std::string_view name) {
    const auto found = own.find(name);
    std::optional<std::string> value = found == own.end() ? std::nullopt : std::optional(found->second);
    // Runs after the own value is set, so that one wins: a source is asked only while the value is
    // empty.
    Global<Texts>().parameterWanted.Fire(name, value);
    return value;
  });
}

}  // namespace localization
