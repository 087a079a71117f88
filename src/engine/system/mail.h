#pragma once

#include <string>

#include "engine/async/task.h"

// One UTF-8 mail, and the account that sends it.
struct Mail {
  std::string server;  // "host:port"
  std::string sender;
  std::string senderName;
  std::string password;
  std::string recipient;
  std::string subject;
  std::string body;
};

namespace mail {

// Sends over TLS without blocking a frame. Answers what went wrong, or the empty text.
Task<std::string> Send(Mail mail);

}  // namespace mail
