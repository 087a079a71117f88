#pragma once

#include <memory>
#include <vector>

#include "level/systems/gameplay_system.h"

class LevelsBasedGameplay;

// The gameplay systems of one attempt. Every call reaches them in the order in which they were added.
class GameplaySystems {
 public:
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *system;
    _gameplaySystems.push_back(std::move(system));
    return added;
  }

  void Init();
  void Update();
  void FixedUpdate();
  void OnLevelWon();
  void OnTurnDone();
  void OnBoardTransitionStart();
  void OnBoardTransitionEnd();
  void Destroy();

  template <class T>
  std::vector<Ref<T>> GetAllObjectsWithComponent() const {
    std::vector<Ref<T>> found;
    for (const auto& system : _gameplaySystems) {
      if (T* match = dynamic_cast<T*>(system.get())) found.emplace_back(match);
    }
    return found;
  }

 private:
  void ForEach(void (GamePlaySystem::*step)());

  std::vector<std::unique_ptr<GamePlaySystem>> _gameplaySystems;
};

// Adds the systems that every level has.
void AddLevelSystems(GameplaySystems& systems, LevelsBasedGameplay& gameplay);
