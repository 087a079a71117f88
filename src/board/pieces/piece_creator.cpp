/*
 * Assigns ids and tracks the pieces made, while PiecesFactory builds them and takes them back.
 * CreatePiece settles the id first, passes a copy of the definition with that id to the factory
 * and then records the result. Removal strikes the record before the factory destroys the piece.
 */
#include "board/pieces/piece_creator.h"

#include "pieces/factory/pieces_factory.h"

PieceCreator::PieceCreator(int poolItems, Node& poolParent, Node& piecesParent, const PiecesSkinData& skin,
                           std::unique_ptr<IPieceLayerCreator> layerCreator, PieceCallback onReadyToAct)
    : _piecesParent(piecesParent),
      _factory(std::make_unique<PiecesFactory>(poolItems, poolParent, skin, std::move(layerCreator),
                                               std::move(onReadyToAct))) {}

// Defined here because the header only forward-declares PiecesFactory, and unique_ptr needs the
// full type to delete it.
PieceCreator::~PieceCreator() = default;

void PieceCreator::Init() { _factory->Init(); }

void PieceCreator::DeInit() {
  ClearAllPieces();
  _factory->DeInit();
}

Ref<Piece> PieceCreator::GetPieceByCollider(const Collider& collider) const {
  return _factory->GetPieceByCollider(collider);
}

void PieceCreator::SetScaleFactor(float scaleFactor) { _factory->SetScaleFactor(scaleFactor); }

void PieceCreator::CreateLayout(const std::vector<PieceDefinition>& defs,
                                const PieceCallback& onPieceCreated) {
  for (const PieceDefinition& def : defs) onPieceCreated(CreatePiece(def, true));
}

bool PieceCreator::MakeOneAhead(const std::vector<PieceDefinition>& defs) {
  return _factory->MakeOneAhead(defs);
}

Piece& PieceCreator::CreatePiece(const PieceDefinition& def, bool consumeId) {
  const int id = GetAndUpdatePieceId(def, consumeId);
  Piece& piece = _factory->CreatePiece(PieceDefinition(id, def), *_piecesParent);
  _pieces.emplace_back(piece);
  return piece;
}

Piece& PieceCreator::CreatePiece(PieceDefinition def, Vec3 position, Quat rotation, bool consumeId) {
  def.SetPosition(position);
  def.SetRotation(rotation);
  return CreatePiece(def, consumeId);
}

Ref<PieceLayer> PieceCreator::CreateLayer(std::shared_ptr<PieceLayerDef> layerDef, Piece& piece) {
  return _factory->CreateLayer(piece, std::move(layerDef));
}

void PieceCreator::RemovePiece(Piece& piece) {
  std::erase(_pieces, Ref<Piece>(piece));
  _factory->DestroyPiece(piece);
}

void PieceCreator::RemoveUIPiece(Piece& piece) {
  piece.ResetFromUi();
  RemovePiece(piece);
}

void PieceCreator::ReleaseLayer(Piece& piece, PieceLayer& layer) { _factory->ReleaseLayer(piece, layer); }

void PieceCreator::ClearAllPieces() {
  _pieceId = 0;
  // The member list is emptied before the walk, so code that runs during a destroy finds no
  // half-cleared list. Entries already destroyed are null and skipped.
  for (const Ref<Piece>& piece : std::exchange(_pieces, {})) {
    if (piece) _factory->DestroyPiece(*piece);
  }
}

void PieceCreator::RemoveNullPieces() { std::erase(_pieces, nullptr); }

// A usable id from the definition is kept, otherwise the counter supplies one, and the counter
// ends above both. With the counter at 1000, a definition with id 5 keeps 5 and moves the counter
// to 1001; a following one with id -1 gets 1001 and leaves 1002.
int PieceCreator::GetAndUpdatePieceId(const PieceDefinition& def, bool consumeId) {
  if (!consumeId) return kDisplayPieceId;
  const int id = ValidId(def.Id()) ? def.Id() : _pieceId;
  _pieceId = std::max(_pieceId, id) + 1;
  return id;
}

// Refuses negative ids and ids that a listed piece already has, which is how -1 asks for a fresh
// one.
bool PieceCreator::ValidId(int id) const {
  const auto carriesIt = [id](const Ref<Piece>& piece) { return piece && piece->Id() == id; };
  return id >= 0 && std::ranges::none_of(_pieces, carriesIt);
}
