#pragma once

#include <string>
#include <string_view>

namespace Halvex::Data::Remote::Config::Model {

class RemoteConfigModel;

// Checks what loading cannot: that text cells use the game's vocabulary. The tests run it over the
// shipped sheets.
namespace RemoteConfigModelValidator {

inline constexpr std::string_view EverythingIsOkMsg = "Everything is Ok!!";

// The first fault, or EverythingIsOkMsg.
std::string ValidateModel(const RemoteConfigModel& model);

}  // namespace RemoteConfigModelValidator

}  // namespace Halvex::Data::Remote::Config::Model
