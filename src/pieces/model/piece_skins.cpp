/*
 * Chooses the look, size and mass of a ball from its value. Current picks the skin, the skin names
 * a render asset that is fetched through tuning, and PiecesRenderData turns the value into a
 * position in one of two lists. Looks are found by position alone, so the order of the entries
 * matters, while sizes and masses are found by comparing values. Both ways have a fallback,
 * because values run on past the end of the lists.
 */
#include "pieces/model/piece_skins.h"

#include <algorithm>

#include "core/tuning/game_data.h"
#include "core/tuning/tuning.h"
#include "level/progression/bonus_levels.h"
#include "pieces/rendering/ball_materials.h"

void BallMaterialProperties::Fields(Archive& archive) {
  archive("TintColor", TintColor);
  archive("EmissionColor", EmissionColor);
  archive("SpecularColor", SpecularColor);
  archive("Contrast", Contrast);
}

Material PieceRenderData::GetMaterial() const { return ball_materials::Find(_material); }

// Text other than these two names gives a null mesh, just as an empty name does.
Mesh PieceRenderData::CustomMesh() const {
  if (_customMesh == "Sphere") return Mesh::Sphere();
  if (_customMesh == "Cube") return Mesh::Cube();
  return {};
}

void PieceRenderData::Fields(Archive& archive) {
  archive("_pieceValue", _pieceValue);
  archive("_loop", _loop);
  archive("_material", _material);
  archive("_particlesColor", _particlesColor);
  archive("_materialProperties", _materialProperties);
  archive("_customMesh", _customMesh);
}

const PieceRenderData& PiecesRenderData::GetRenderData(PieceValue value) const {
  // Without a list for them, the 2048s are numbered with the rest and share a look with the value
  // that follows: 2048 and 4K both come to position 11.
  if (value.IsTopOfScale() && !_2048RendersData.empty()) return GetRenderDataIn2048(value);
  return GetRenderDataNormal(value);
}

const PieceRenderData& PiecesRenderData::GetRenderDataIn2048(PieceValue value) const {
  // The scale is itself the position: 2048 takes the first entry, 2048K the second.
  return GetLoopRenderData(_2048RendersData, value.PieceScale());
}

// Numbers the values in order, skipping the 2048 of every scale passed.
const PieceRenderData& PiecesRenderData::GetRenderDataNormal(PieceValue value) const {
  // 1024 has global tier 10 in scale 1, which gives position 10; 4K has tier 12 in scale 2, which
  // gives 11, so no place is left empty for 2048.
  return GetLoopRenderData(_rendersData, value.GetTierGlobal() - value.PieceScale() + 1);
}

const PieceRenderData& PiecesRenderData::GetLoopRenderData(std::span<const PieceRenderData> list,
                                                           int position) {
  // Positions below 1 take the first entry; raising them before the conversion also keeps a
  // negative number from becoming a huge size_t.
  const size_t place = std::max(position, 1);
  if (place <= list.size()) return list[place - 1];

  // Entries that do not loop show only at their own place and are left out of the cycle. An empty
  // list also ends up here, and throws.
  std::vector<const PieceRenderData*> looping;
  for (const PieceRenderData& entry : list) {
    if (entry.Loop()) looping.push_back(&entry);
  }
  if (looping.empty()) throw DataError("a skin has no looping entry for the values past its end");
  return *looping[(place - list.size()) % looping.size()];
}

void PiecesRenderData::Fields(Archive& archive) {
  archive("_rendersData", _rendersData);
  archive("_2048RendersData", _2048RendersData);
}

void PieceTemplateData::Fields(Archive& archive) {
  archive("_pieceValue", _pieceValue);
  archive("_scale", _scale);
  archive("_mass", _mass);
}

// The choice is made at each call, so a reference kept from before a bonus level does not follow
// the change of skin.
const PiecesSkinData& PiecesSkinData::Current() {
  const GameData& gameData = GameData::Get();
  return IsFruitReSkinEnabled() ? gameData.PiecesSkinDataFruits() : gameData.GetPiecesSkinData();
}

const PiecesRenderData& PiecesSkinData::GetPiecesRenderData() const {
  return tuning::Get<PiecesRenderData>(_piecesRenderData);
}

const PieceTemplateData& PiecesSkinData::GetPieceTemplateData(PieceValue value) const {
  // The first entry is the last resort, when no entry shares the number; at() throws if the list
  // is empty.
  const PieceTemplateData* nearest = &_datas.at(0);
  for (const PieceTemplateData& data : _datas) {
    if (data.GetPieceValue() == value) return data;
    // The search goes on after this, since an exact match may still follow. With 8 and then 8K
    // listed, 8M takes the 8K entry.
    if (data.GetPieceValue().GetTierInScale() == value.GetTierInScale()) nearest = &data;
  }
  return *nearest;
}

void PiecesSkinData::Fields(Archive& archive) {
  archive("_baseTemplate", _baseTemplate);
  archive("_piecesRenderData", _piecesRenderData);
  archive("_datas", _datas);
}

bool IsFruitReSkinEnabled() { return IsBonusLevelOn(); }

PiecesSkinData& GameData::GetPiecesSkinData() const { return tuning::Get<PiecesSkinData>(_piecesSkinData); }

PiecesSkinData& GameData::PiecesSkinDataFruits() const {
  return tuning::Get<PiecesSkinData>(_piecesSkinDataFruits);
}
