/*
 * Delivers one text to several recipients by awaiting a separate mail for each, so a failure
 * midway leaves earlier recipients served and later ones without a mail.
 */
#include "core/tools/email_utils.h"

#include <sstream>

#include "engine/base/logging.h"
#include "engine/base/platform.h"
#include "engine/system/mail.h"

namespace {

constexpr const char* kToken = "playerData message";

}  // namespace

Task<> EmailUtils::SendPlayerData(std::string mail, std::string password, std::string subject,
                                  std::string data) {
  const std::string host = platform::Setting("mail_host");
  const std::string addresses = platform::Setting("mail_to");
  if (host.empty() || addresses.empty())
    co_return logging::Error("[ {} ]  mail_host and mail_to are not set", kToken);

  std::istringstream devEmailList(addresses);
  // getline cuts at commas only, so blanks around an address stay part of it.
  for (std::string recipient; std::getline(devEmailList, recipient, ',');) {
    // The texts are copied into each message, because the next recipient needs them again.
    Mail message{host + ":587", mail, displayName, password, recipient, subject, data};
    const std::string error = co_await mail::Send(std::move(message));
    if (!error.empty()) co_return logging::Error("[ {} ]  {}", kToken, error);
  }
  logging::Info("<color=green>Message sent</color>");
}
