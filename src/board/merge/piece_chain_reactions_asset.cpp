/*
 * Keeps a countdown for each chain: a merge refills it and raises the step, and frame time drains
 * it until the step falls back to 0. A merge steps all the chains together, so they differ only in
 * how long they wait.
 */
#include "board/merge/piece_chain_reactions_asset.h"

#include "engine/base/frame.h"
#include "engine/base/global.h"

void PieceChainReactionsAsset::ChainReactionData::UpdateChainReaction() {
  if (_chainReactionStep.Value() == 0) return;
  _timeToFinishChainReaction -= frame::Delta();
  if (_timeToFinishChainReaction <= 0) ResetStep();
}

// With a patience of 0.5 s, merges at 0, 0.4 and 0.8 s reach step 3, and the chain ends at about
// 1.3 s.
void PieceChainReactionsAsset::ChainReactionData::AddStepToChainReaction() {
  _timeToFinishChainReaction = _maxTimeChainReaction;
  _chainReactionStep.SetValue(_chainReactionStep.Value() + 1);
}

void PieceChainReactionsAsset::ChainReactionData::ResetStep() {
  _timeToFinishChainReaction = 0;
  _chainReactionStep.SetValue(0);
}

PieceChainReactionsAsset& PieceChainReactionsAsset::Get() { return Global<PieceChainReactionsAsset>(); }

// The pointer leads into the chain's own data, so it has to be fetched again once the chain is
// replaced or the chains are cleared.
const Property<int>* PieceChainReactionsAsset::GetChainReactionStep(const std::string& id) const {
  return _chains.Contains(id) ? &_chains.Entries().at(id)->ChainReactionStep() : nullptr;
}

void PieceChainReactionsAsset::AddChainReaction(std::string id, float maxTimeChainReaction) {
  _chains.Set(std::move(id), std::make_shared<ChainReactionData>(maxTimeChainReaction));
}

void PieceChainReactionsAsset::UpdateChainReaction() {
  for (const auto& [id, chain] : _chains.Entries()) chain->UpdateChainReaction();
}

int PieceChainReactionsAsset::AddStepToChainReaction() {
  for (const auto& [id, chain] : _chains.Entries()) chain->AddStepToChainReaction();
  const Property<int>* step = GetChainReactionStep(kPieceChain);
  return step ? step->Value() : 0;
}
