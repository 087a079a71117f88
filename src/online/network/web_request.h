#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/system/http.h"
#include "online/platform_slot.h"

namespace Halvex::Network {

// The device's connection, as the time sources use it.
class Connection : public PlatformSlot<Connection> {
 public:
  virtual ~Connection() = default;
  virtual bool IsReachable() const { return true; }
  virtual Task<HttpResponse> Send(HttpRequest request) { return http::Send(std::move(request)); }
};

// Whether the device reports a network connection.
inline bool IsInternetReachable() { return Connection::Get().IsReachable(); }

struct Header {
  std::string name;
  std::string value;
};

// A GET with callbacks.
class WebRequest {
 public:
  using Handler = std::function<void(const HttpResponse&)>;

  static constexpr int Timeout = 5;

  // Sent with every request if its value is only letters, digits, "-" and blanks.
  static std::optional<Header>& requestHeader();
  // Dropping the task abandons the request.
  static Task<> Get(std::string url, Handler onSuccess, Handler onError);

 private:
  static void ApplyHeader(HttpRequest& request);
};

}  // namespace Halvex::Network
