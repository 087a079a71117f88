#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/event.h"

// The debug options panel's pages and their options, which the systems and features of any folder give it;
// the panel's view, in debug/, shows them.

// One value or button of the debug options panel, filed under a category.
struct DebugOption {
  enum class Kind { Button, Whole, Decimal, Truth, Text, Choice };

  std::string category;
  std::string label;
  Kind kind = Kind::Button;
  std::function<void()> press;                     // A button.
  std::function<std::string()> read;               // A value, as the panel shows it.
  std::function<void(const std::string&)> write;   // Null for a value that can only be read.
  std::vector<std::string> choices;                // The names of a Choice, in number order.
  std::optional<std::pair<double, double>> range;  // The numbers a Whole or Decimal may take.

  bool IsReadOnly() const { return kind != Kind::Button && !write; }
};

// Collects a page's options. Each option goes under the category last given.
class DebugOptions {
 public:
  void Category(std::string category) { _category = std::move(category); }

  void Button(std::string label, std::function<void()> press);
  void Whole(std::string label, std::function<int64_t()> get, std::function<void(int64_t)> set = nullptr,
             std::optional<std::pair<int64_t, int64_t>> range = std::nullopt);
  void Decimal(std::string label, std::function<double()> get, std::function<void(double)> set = nullptr);
  void Truth(std::string label, std::function<bool()> get, std::function<void(bool)> set = nullptr);
  void Text(std::string label, std::function<std::string()> get,
            std::function<void(std::string)> set = nullptr);
  void Choice(std::string label, std::vector<std::string> names, std::function<int()> get,
              std::function<void(int)> set);

  std::vector<DebugOption>& Options() { return _options; }

 private:
  DebugOption& Add(std::string label, DebugOption::Kind kind);

  std::string _category;
  std::vector<DebugOption> _options;
};

// One page of the debug options panel: a group of options that a system gives it.
class DebugPage {
 public:
  virtual ~DebugPage() = default;

  // The page's values and buttons. Called each time the panel shows them, so they read what is live.
  virtual void Describe(DebugOptions& options) { (void)options; }
  std::vector<DebugOption> Options();
  // The panel lists the pages that the features and modes add on their own after the general ones.
  virtual bool IsFeaturePage() const { return false; }
};

// The debug options panel: it takes pages and removes them, and opens through an on-screen trigger that the
// game switches on for the publisher's test channel only. Without the trigger nothing of it can be reached.
class DebugPanel {
 public:
  static DebugPanel& Instance();

  void AddPage(std::shared_ptr<DebugPage> page);
  void RemovePage(const DebugPage& page);
  const std::vector<std::shared_ptr<DebugPage>>& Pages() const { return _pages; }

  // The categories of every page, in the order they first appear.
  std::vector<std::string> Categories();
  std::vector<DebugOption> OptionsOf(const std::string& category);

  void SetTriggerEnabled(bool enabled);
  bool IsTriggerEnabled() const { return _triggerEnabled; }

  // Fired when a page comes or goes, or the trigger is switched.
  Event<>& Changed() { return _changed; }

 private:
  std::vector<std::shared_ptr<DebugPage>> _pages;
  bool _triggerEnabled = false;
  Event<> _changed;
};
