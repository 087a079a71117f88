/*
 * Turns a placement into the text of its enumerator, which ADUiShow also uses in its log lines.
 * The switch has no default case, so a compiler that checks enum switches can report an enumerator
 * added to the header but not here.
 */
#include "publisher/ads/ad_name.h"

std::string ToString(ADName name) {
  switch (name) {
    // None has a text of its own, so it stays distinct from the empty result for an unknown
    // number.
    case ADName::None: return "None";
    case ADName::load_msg: return "load_msg";
    case ADName::banner: return "banner";
    case ADName::mini_video: return "mini_video";
    case ADName::game_win: return "game_win";
    case ADName::game_fail: return "game_fail";
    case ADName::activity_win: return "activity_win";
    case ADName::level_win: return "level_win";
    case ADName::activity_fail: return "activity_fail";
    case ADName::level_fail: return "level_fail";
    case ADName::extra_win: return "extra_win";
    case ADName::extra_fail: return "extra_fail";
    case ADName::restart_game: return "restart_game";
    case ADName::level_up: return "level_up";
    case ADName::sign_game: return "sign_game";
    case ADName::game_in: return "game_in";
    case ADName::pause: return "pause";
    case ADName::fast_mfzs: return "fast_mfzs";
    case ADName::home_mfzs: return "home_mfzs";
    case ADName::shop_mfzs: return "shop_mfzs";
    case ADName::gift_mfzs: return "gift_mfzs";
    case ADName::dj_mfzs: return "dj_mfzs";
    case ADName::buff_mfzs: return "buff_mfzs";
    case ADName::add_energy_mfzs: return "add_energy_mfzs";
    case ADName::skin_mfzs: return "skin_mfzs";
    case ADName::pass_mfzs: return "pass_mfzs";
    case ADName::double_mfzs: return "double_mfzs";
    case ADName::box_mfzs: return "box_mfzs";
    case ADName::sign_mfzs: return "sign_mfzs";
    case ADName::mission_mfzs: return "mission_mfzs";
    case ADName::rotary_mfzs: return "rotary_mfzs";
    case ADName::level_win_mfzs: return "level_win_mfzs";
    case ADName::level_up_mfzs: return "level_up_mfzs";
  }
  // The enumerators leave gaps, for example between 3 and 10, so a number cast to ADName, such as
  // 4, matches no case and ends here.
  return {};
}
