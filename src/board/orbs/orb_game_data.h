#pragma once

class Archive;

// A tuning asset: the orb's settings for levels that have none of their own.
// Switched off: there is no orb yet.
class OrbGameData {
 public:
  void Fields(Archive&) {}
};
