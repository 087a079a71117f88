#pragma once

#include <memory>
#include <string>
#include <vector>

namespace UiPackage {

class UiScreen;

// One way for a screen to come and go. A definition serves one screen at a time.
class UiTransitionDef {
 public:
  explicit UiTransitionDef(float duration = 1) : _duration(duration) {}
  virtual ~UiTransitionDef() = default;

  // Read after the perform step, which may change it.
  float Duration() const { return _duration; }
  virtual void PerformTransitionIn(UiScreen& screen) = 0;
  virtual void PerformTransitionOut(UiScreen& screen) = 0;
  virtual void ApplyTransition(float /*remainingTime*/, UiScreen& /*screen*/) {}

 protected:
  float _duration;
};

using UiTransitionDefs = std::vector<std::shared_ptr<UiTransitionDef>>;

// Fades the whole screen.
class UiTransitionDefFade : public UiTransitionDef {
 public:
  using UiTransitionDef::UiTransitionDef;

  void PerformTransitionIn(UiScreen& screen) override { Begin(screen, 0, 1); }
  void PerformTransitionOut(UiScreen& screen) override { Begin(screen, 1, 0); }
  void ApplyTransition(float remainingTime, UiScreen& screen) override;

 private:
  void Begin(UiScreen& screen, float from, float to);

  float _alphaFrom = 0;
  float _alphaTo = 1;
};

// Triggers the animator on the screen's root, and lasts as long as its first state's clip on the way in and
// its last state's on the way out.
class UiTransitionDefAnimation : public UiTransitionDef {
 public:
  UiTransitionDefAnimation(std::string showTrigger, std::string hideTrigger)
      : _showTrigger(std::move(showTrigger)), _hideTrigger(std::move(hideTrigger)) {}

  void PerformTransitionIn(UiScreen& screen) override { Trigger(screen, _showTrigger); }
  void PerformTransitionOut(UiScreen& screen) override { Trigger(screen, _hideTrigger); }

 private:
  void Trigger(UiScreen& screen, const std::string& trigger);

  std::string _showTrigger;
  std::string _hideTrigger;
};

}  // namespace UiPackage
