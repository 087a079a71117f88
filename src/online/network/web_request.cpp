/*
 * Sends a GET through the installed Connection and passes the response to exactly one of two
 * callbacks, chosen by whether its error text is empty. The optional header is global and is read
 * as each request starts.
 */
#include "online/network/web_request.h"

#include <algorithm>
#include <cctype>

namespace Halvex::Network {

std::optional<Header>& WebRequest::requestHeader() { return Global<std::optional<Header>>(); }

Task<> WebRequest::Get(std::string url, Handler onSuccess, Handler onError) {
  HttpRequest request{.url = std::move(url)};
  ApplyHeader(request);
  const HttpResponse response = co_await Connection::Get().Send(std::move(request));
  (response.error.empty() ? onSuccess : onError)(response);
}

void WebRequest::ApplyHeader(HttpRequest& request) {
  const auto isPlain = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == ' '; };
  const auto& header = requestHeader();
  // One other character drops the whole header, and the Timeout below with it: "ab-1" is sent,
  // "ab_1" is not.
  if (!header || header->value.empty() || !std::ranges::all_of(header->value, isPlain)) return;
  request.headers.emplace_back(header->name, header->value);
  request.timeoutSeconds = Timeout;
}

}  // namespace Halvex::Network
