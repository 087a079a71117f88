#pragma once

#include <compare>
#include <string>

class Archive;

// The number on a piece. Numbers double from 2 to 2048, then start again at 4 in the next scale
// (4K ... 2048K, 4M ...). The global tier counts these steps without gaps: 2 is 1, 2048 is 11, 4K is 12.
class PieceValue {
 public:
  static constexpr int TIER_FIRST_SCALE_START = 1;
  static constexpr int TIER_FIRST_SCALE_END = 11;
  static constexpr int TIER_SCALE_START = 2;
  static constexpr int TIER_SCALE_END = 11;

  PieceValue() = default;
  // Takes both numbers unchecked.
  PieceValue(int pieceValueInScale, int pieceScale)
      : _pieceValueInScale(pieceValueInScale), _pieceScale(pieceScale) {}

  static PieceValue CreatePieceValueFromGlobalTier(int globalTier);
  static PieceValue GetNext(PieceValue value);
  static int FromTierToValue(int tier);
  // The base-2 logarithm, rounded down.
  static int FromValueToTier(int value);

  int PieceValueInScale() const { return _pieceValueInScale; }
  int PieceScale() const { return _pieceScale; }
  int GetTierInScale() const { return FromValueToTier(_pieceValueInScale); }
  int GetTierGlobal() const;
  // 2048, 2048K, 2048M ...: such a piece neither merges nor acts.
  bool IsTopOfScale() const { return _pieceValueInScale >= FromTierToValue(TIER_SCALE_END); }

  // "", "K", "M" ... "D", "AA", "AB" ...
  std::string GetScaleString() const;
  // The text drawn on the piece, such as "512K".
  std::string GetPieceValueString() const;

  PieceValue operator+(int tiers) const;
  // Never falls below 2.
  PieceValue operator-(int tiers) const;
  bool operator==(const PieceValue&) const = default;
  std::strong_ordering operator<=>(const PieceValue& other) const;

  void Fields(Archive& archive);

 private:
  static std::string GetMillionSystemScaleString(int scale);
  static std::string GetAlphabetSystemScaleString(int scale);

  int _pieceValueInScale = 2;
  int _pieceScale = 1;
};
