#pragma once

#include "core/services/service.h"
#include "level/sequences/sequence_action.h"

// From the win to the closing of the won screen.
class LevelWonSequence : public _Game::Src::Flow::GameFlowSequence {
 public:
  LevelWonSequence();
};

// From the loss to the end-of-game offer.
class LevelLooseSequence : public _Game::Src::Flow::GameFlowSequence {
 public:
  LevelLooseSequence();
};

namespace _Game::Src::Services {

// Holds the won and the lost sequence for the whole run, so that live features can add steps to them.
class GameFlowService : public Object, public Orvalis::ServiceBase {
 public:
  void OnAllSystemsReady() override;

  void AddSequence(std::unique_ptr<Flow::GameFlowSequence> sequence) {
    _sequences.push_back(std::move(sequence));
  }

  // Null until all services are ready.
  template <class T>
  T* GetSequence() const {
    for (const auto& sequence : _sequences) {
      if (T* found = dynamic_cast<T*>(sequence.get())) return found;
    }
    return nullptr;
  }

  template <class T>
  void InjectDependencies(Ref<T> dependency) const {
    for (const auto& sequence : _sequences) {
      for (const auto& action : sequence->Actions()) {
        if (auto* injectable = dynamic_cast<IGameFlowInjectable<T>*>(action.get()))
          injectable->Inject(dependency);
      }
    }
  }

 private:
  std::vector<std::unique_ptr<Flow::GameFlowSequence>> _sequences;
};

}  // namespace _Game::Src::Services
