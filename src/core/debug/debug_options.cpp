/*
 * Builds the debug panel's options and gathers them from its pages. Each option turns typed
 * getters and setters into text readers and writers, so whoever shows it handles only strings.
 * Pages are asked to describe themselves afresh on every query, while the panel keeps just the
 * list of pages and fires its change event when that list or the trigger flag is set.
 */
#include "core/debug/debug_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/global.h"

// Options

DebugOption& DebugOptions::Add(std::string label, DebugOption::Kind kind) {
  DebugOption& option = _options.emplace_back();
  // Takes the category in force now, so a later change of category affects only the options added
  // after it.
  option.category = _category;
  option.label = std::move(label);
  option.kind = kind;
  return option;
}

namespace {

// The whole text must be a finite number: "12" and "1e3" pass, while "12x", " 12", "inf" and an
// empty text give nothing.
std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

void DebugOptions::Button(std::string label, std::function<void()> press) {
  Add(std::move(label), DebugOption::Kind::Button).press = std::move(press);
}

void DebugOptions::Whole(std::string label, std::function<int64_t()> get, std::function<void(int64_t)> set,
                         std::optional<std::pair<int64_t, int64_t>> range) {
  DebugOption& option = Add(std::move(label), DebugOption::Kind::Whole);
  option.read = [get] { return std::to_string(get()); };
  if (range) option.range = std::pair<double, double>(double(range->first), double(range->second));
  // Without a setter `write` stays empty, which leaves the option read-only.
  if (!set) return;
  // Text that is no whole number, or lies outside the range, changes nothing.
  option.write = [set, range](const std::string& text) {
    const std::optional<double> number = ParseNumber(text);
    // "3.0" is taken as 3 and "3.5" is refused. Up to 1e15 a double holds every whole number
    // exactly, so the cast below loses nothing.
    if (!number || *number != std::trunc(*number) || std::abs(*number) > 1e15) return;
    const auto value = static_cast<int64_t>(*number);
    // Both ends are allowed, and the comparison uses the original integers, not the doubles stored
    // in the option.
    if (range && (value < range->first || value > range->second)) return;
    set(value);
  };
}

void DebugOptions::Decimal(std::string label, std::function<double()> get, std::function<void(double)> set) {
  DebugOption& option = Add(std::move(label), DebugOption::Kind::Decimal);
  option.read = [get] { return fmt::format("{:g}", get()); };
  if (!set) return;
  option.write = [set](const std::string& text) {
    if (const std::optional<double> number = ParseNumber(text)) set(*number);
  };
}

void DebugOptions::Truth(std::string label, std::function<bool()> get, std::function<void(bool)> set) {
  DebugOption& option = Add(std::move(label), DebugOption::Kind::Truth);
  option.read = [get] { return get() ? "True" : "False"; };
  // Only the exact text "True" means true; "true" or "1" sets false.
  if (set) option.write = [set](const std::string& text) { set(text == "True"); };
}

void DebugOptions::Text(std::string label, std::function<std::string()> get,
                        std::function<void(std::string)> set) {
  DebugOption& option = Add(std::move(label), DebugOption::Kind::Text);
  option.read = std::move(get);
  if (set) option.write = [set](const std::string& text) { set(text); };
}

void DebugOptions::Choice(std::string label, std::vector<std::string> names, std::function<int()> get,
                          std::function<void(int)> set) {
  DebugOption& option = Add(std::move(label), DebugOption::Kind::Choice);
  option.read = [get, names] {
    const int index = get();
    // An index without a name is shown as a number: with three names, 5 reads as "5".
    return index >= 0 && index < int(names.size()) ? names[size_t(index)] : std::to_string(index);
  };
  option.write = [set, names](const std::string& text) {
    const auto found = std::ranges::find(names, text);
    // Unknown text changes nothing, and of two equal names the first one's index is set.
    if (found != names.end()) set(int(found - names.begin()));
  };
  // Moved last, since both lambdas above take their own copies of the names.
  option.choices = std::move(names);
}

std::vector<DebugOption> DebugPage::Options() {
  DebugOptions options;
  Describe(options);
  return std::move(options.Options());
}

// Panel

DebugPanel& DebugPanel::Instance() { return Global<DebugPanel>(); }

void DebugPanel::AddPage(std::shared_ptr<DebugPage> page) {
  _pages.push_back(std::move(page));
  // Fired after the change, so listeners that query the panel see the new list.
  _changed.Fire();
}

void DebugPanel::RemovePage(const DebugPage& page) {
  // Pages are matched by address; the event below fires even if none matched.
  std::erase_if(_pages, [&](const auto& added) { return added.get() == &page; });
  _changed.Fire();
}

void DebugPanel::SetTriggerEnabled(bool enabled) {
  _triggerEnabled = enabled;
  _changed.Fire();
}

std::vector<std::string> DebugPanel::Categories() {
  std::vector<std::string> categories;
  std::vector<std::shared_ptr<DebugPage>> pages = _pages;
  // Reorders the local copy only. Pages added as feature A, plain B, plain C are visited as B, C,
  // A, since a stable partition keeps the order within each group.
  std::ranges::stable_partition(pages, [](const auto& page) { return !page->IsFeaturePage(); });
  for (const std::shared_ptr<DebugPage>& page : pages) {
    for (const DebugOption& option : page->Options()) {
      // Each category is listed once, where it first appears.
      if (std::ranges::find(categories, option.category) == categories.end())
        categories.push_back(option.category);
    }
  }
  return categories;
}

std::vector<DebugOption> DebugPanel::OptionsOf(const std::string& category) {
  std::vector<DebugOption> found;
  // Walks a copy, because Options() runs the pages' own code, and a page added or removed there
  // would upset a loop over the member. Options come in the order the pages were added, without
  // the grouping that Categories() applies.
  for (const std::shared_ptr<DebugPage>& page : std::vector(_pages)) {
    for (DebugOption& option : page->Options()) {
      // Moving is fine here, as the options belong to a temporary list made for this loop.
      if (option.category == category) found.push_back(std::move(option));
    }
  }
  return found;
}
