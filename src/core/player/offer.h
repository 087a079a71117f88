#pragma once

#include <cstdint>
#include <string>

class Archive;

// A time-limited offer, as the profile saves it.
struct Offer {
  int amount = -1;                   // Purchases left; -1 for no limit.
  int64_t expiryTimeStampSecs = -1;  // Game-clock seconds; 0 or less for no end.
  std::string packageId;
  std::string productId;

  bool IsValid() const { return !packageId.empty(); }
  // Out of time, or sold out.
  bool Expired() const;
  void Reset() { *this = {}; }

  void Fields(Archive& archive);
};
