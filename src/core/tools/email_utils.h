#pragma once

#include <string>

#include "engine/async/task.h"

// Mails a player's data to the developers. The settings mail_host and mail_to (addresses set apart by
// commas) say where; without them nothing is sent.
class EmailUtils {
 public:
  static constexpr const char* displayName = "QELTest";

  // One mail to each developer in turn, from the account `mail`. It stops at the first failure, and reports
  // only to the log. Dropping the task cancels what has not been sent.
  static Task<> SendPlayerData(std::string mail, std::string password, std::string subject, std::string data);
};
