#pragma once

class Archive;

// A tuning asset: the reference price of each kind of reward.
// Switched off: there are no prices yet.
class ShopSettings {
 public:
  void Fields(Archive&) {}
};
