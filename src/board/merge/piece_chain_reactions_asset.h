#pragma once

#include <memory>
#include <string>

#include "engine/async/reactive.h"

// Counts merges that follow each other quickly. Each chain counts the same merges, with its own patience.
class PieceChainReactionsAsset {
 public:
  static constexpr char kPieceChain[] = "piece";
  static constexpr char kOrbChain[] = "orb";

  // One chain. Its step is 0 while none is running.
  class ChainReactionData {
   public:
    explicit ChainReactionData(float maxTimeChainReaction) : _maxTimeChainReaction(maxTimeChainReaction) {}

    const Property<int>& ChainReactionStep() const { return _chainReactionStep; }
    void UpdateChainReaction();
    void AddStepToChainReaction();
    void ResetStep();

   private:
    Property<int> _chainReactionStep;
    float _maxTimeChainReaction;
    float _timeToFinishChainReaction = 0;
  };
  using ChainDictionary = ObservableDictionary<std::string, std::shared_ptr<ChainReactionData>>;

  // The one that the whole game shares.
  static PieceChainReactionsAsset& Get();

  // To subscribe to. Each build of a level's systems adds the chains anew, or replaces them.
  ChainDictionary& Chains() { return _chains; }
  // Null while there is no such chain.
  const Property<int>* GetChainReactionStep(const std::string& id) const;

  void AddChainReaction(std::string id, float maxTimeChainReaction);
  // Once a frame.
  void UpdateChainReaction();
  // To every chain; answers with the step of the piece chain.
  int AddStepToChainReaction();
  void Reset() { _chains.Clear(); }

 private:
  ChainDictionary _chains;
};
