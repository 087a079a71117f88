/*
 * Converts between the pair of number and scale that a piece stores and one continuous global
 * tier, and writes the pair as text. Adding and subtracting go through the global tier, so that
 * they carry over from one scale to the next. The first scale has eleven tiers and later ones ten,
 * as they begin at 4 instead of 2; both conversions must agree on this.
 */
#include "pieces/model/piece_value.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>
#include <tuple>

#include "engine/data/archive.h"

namespace {

// The first name belongs to scale 2, since scale 1 has no suffix.
constexpr std::array<std::string_view, 11> MILLION_SYSTEM_SCALES = {"K", "M",  "B", "T", "Q", "Qt",
                                                                    "S", "Sp", "O", "N", "D"};
constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kTiersPerScale = PieceValue::TIER_SCALE_END - PieceValue::TIER_SCALE_START + 1;

}  // namespace

PieceValue PieceValue::CreatePieceValueFromGlobalTier(int globalTier) {
  // Tiers below 1 are not rejected: 0 gives the number 1, and a negative tier gives 0.
  if (globalTier <= TIER_FIRST_SCALE_END) return {FromTierToValue(globalTier), 1};
  const int pastFirstScale = globalTier - TIER_FIRST_SCALE_END - 1;
  // Tier 23 is 11 steps past 4K: 11 % 10 + 2 is tier 3, the number 8, and 11 / 10 + 2 is scale 3,
  // so 8M.
  return {FromTierToValue(pastFirstScale % kTiersPerScale + TIER_SCALE_START),
          pastFirstScale / kTiersPerScale + 2};
}

PieceValue PieceValue::GetNext(PieceValue value) {
  const int tier = value.GetTierInScale() + 1;
  if (tier > TIER_SCALE_END) return {FromTierToValue(TIER_SCALE_START), value._pieceScale + 1};
  return {FromTierToValue(tier), value._pieceScale};
}

// The cap at 30 keeps the shifted bit inside a signed int.
int PieceValue::FromTierToValue(int tier) { return tier < 0 ? 0 : 1 << std::min(tier, 30); }

int PieceValue::FromValueToTier(int value) {
  return value < 1 ? 0 : static_cast<int>(std::bit_width(static_cast<unsigned>(value))) - 1;
}

int PieceValue::GetTierGlobal() const {
  // Scale -1 gives tier -1 whatever the number is.
  if (_pieceScale == -1) return -1;
  if (_pieceScale < 2) return GetTierInScale();
  // The inverse of CreatePieceValueFromGlobalTier: 8M is 3 + 10 * 2 = 23.
  return GetTierInScale() + kTiersPerScale * (_pieceScale - 1);
}

std::string PieceValue::GetScaleString() const {
  if (_pieceScale < 2) return {};
  // With eleven names this is 12: scale 12 is "D", and scale 13 is the first with two letters,
  // "AA".
  const int lastNamedScale = static_cast<int>(MILLION_SYSTEM_SCALES.size()) + 1;
  if (_pieceScale <= lastNamedScale) return GetMillionSystemScaleString(_pieceScale - 1);
  return GetAlphabetSystemScaleString(_pieceScale - lastNamedScale);
}

std::string PieceValue::GetPieceValueString() const {
  return std::to_string(_pieceValueInScale) + GetScaleString();
}

std::string PieceValue::GetMillionSystemScaleString(int scale) {
  return std::string(MILLION_SYSTEM_SCALES.at(scale - 1));
}

// Counts like the columns of a spreadsheet, past the one-letter names: 1 is AA, 27 is BA.
std::string PieceValue::GetAlphabetSystemScaleString(int scale) {
  std::string text;
  for (size_t rest = scale + ALPHABET.size(); rest > 0; rest /= ALPHABET.size()) {
    // These digits have no zero, so one is taken off before each division. For scale 1, 27 becomes
    // 26 and gives A, then 26 / 26 = 1 becomes 0 and gives another A.
    --rest;
    text.insert(text.begin(), ALPHABET[rest % ALPHABET.size()]);
  }
  return text;
}

PieceValue PieceValue::operator+(int tiers) const {
  return CreatePieceValueFromGlobalTier(GetTierGlobal() + tiers);
}

PieceValue PieceValue::operator-(int tiers) const {
  return CreatePieceValueFromGlobalTier(std::max(GetTierGlobal() - tiers, TIER_FIRST_SCALE_START));
}

std::strong_ordering PieceValue::operator<=>(const PieceValue& other) const {
  // The scale must be compared first, or 4K would sort below 2048.
  return std::tie(_pieceScale, _pieceValueInScale) <=> std::tie(other._pieceScale, other._pieceValueInScale);
}

void PieceValue::Fields(Archive& archive) {
  archive("_pieceValueInScale", _pieceValueInScale);
  archive("_pieceScale", _pieceScale);
}
