#pragma once

#include <string>
#include <vector>

#include "core/persistence/persistent_data.h"
#include "engine/async/event.h"

// The ids of the finished tutorials, in the order finished and without repeats.
class TutorialsData : public PersistentBaseData {
 public:
  // Fires when AddFinishedTutorial has added something.
  static Event<bool>& OnTutorialsChanged();

  const std::vector<std::string>& FinishedTutorials() const { return _finishedTutorials; }
  void SetFinishedTutorials(std::vector<std::string> ids) { Store(_finishedTutorials, std::move(ids)); }
  bool IsFinishedTutorial(const std::string& id) const;

  // Each answers whether the list changed.
  bool AddFinishedTutorial(const std::string& id);
  bool AddFinishedTutorial(const std::vector<std::string>& ids);
  // These two leave the part clean: their callers write the profile themselves.
  bool AddTutorial(const std::string& id);
  bool RemoveTutorial(const std::string& id);

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override { _finishedTutorials.clear(); }

  std::vector<std::string> _finishedTutorials;
};
