#pragma once

#include <string>

// The publisher's ad placements. The SDK knows them by these names; the "_mfzs" ones are rewarded videos.
enum class ADName {
  None = 0,
  load_msg = 1,
  banner = 2,
  mini_video = 3,
  game_win = 10,
  game_fail = 11,
  activity_win = 12,
  level_win = 13,
  activity_fail = 14,
  level_fail = 15,
  extra_win = 16,
  extra_fail = 17,
  restart_game = 18,
  level_up = 19,
  sign_game = 20,
  game_in = 21,
  pause = 22,
  fast_mfzs = 50,
  home_mfzs = 51,
  shop_mfzs = 52,
  gift_mfzs = 53,
  dj_mfzs = 54,
  buff_mfzs = 55,
  add_energy_mfzs = 56,
  skin_mfzs = 57,
  pass_mfzs = 58,
  double_mfzs = 59,
  box_mfzs = 60,
  sign_mfzs = 61,
  mission_mfzs = 62,
  rotary_mfzs = 63,
  level_win_mfzs = 64,
  level_up_mfzs = 65,
};

// Empty for a number that is no placement.
std::string ToString(ADName name);
