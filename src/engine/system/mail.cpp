/*
 * Sends one mail through libcurl's SMTP client while frames go on. The coroutine turns away what
 * it will not send, then builds a Submission, whose constructor sets up the whole transfer. Poll
 * moves that transfer on once a frame until it yields an outcome, which becomes the task's answer.
 */
#include "engine/system/mail.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/async/waits.h"
#include "engine/base/platform.h"
#include "engine/data/encoding.h"

namespace {

constexpr long kTimeoutSeconds = 60;

// Encoded, a header may hold any text and cannot add a line.
std::string HeaderText(const std::string& text) { return "=?UTF-8?B?" + base64::Encode(text) + "?="; }

// One mail on its way. It moves on only while it is polled.
class Submission {
 public:
  explicit Submission(const Mail& mail) {
    for (const std::string& header : {fmt::format("From: {} <{}>", HeaderText(mail.senderName), mail.sender),
                                      "To: " + mail.recipient, "Subject: " + HeaderText(mail.subject)}) {
      _headers = curl_slist_append(_headers, header.c_str());
    }
    _recipients = curl_slist_append(nullptr, mail.recipient.c_str());
    curl_mimepart* text = curl_mime_addpart(_content);
    curl_mime_data(text, mail.body.data(), mail.body.size());
    curl_mime_type(text, "text/plain; charset=utf-8");
    curl_mime_encoder(text, "base64");

    curl_easy_setopt(_easy, CURLOPT_URL, ("smtp://" + mail.server).c_str());
    // A server that offers no TLS fails the transfer before the password is sent.
    curl_easy_setopt(_easy, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(_easy, CURLOPT_USERNAME, mail.sender.c_str());
    curl_easy_setopt(_easy, CURLOPT_PASSWORD, mail.password.c_str());
    curl_easy_setopt(_easy, CURLOPT_MAIL_FROM, mail.sender.c_str());
    // Unlike the strings above, which curl copies, the lists and the mime tree are only borrowed,
    // so they are members that outlive the transfer.
    curl_easy_setopt(_easy, CURLOPT_MAIL_RCPT, _recipients);
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
    curl_easy_setopt(_easy, CURLOPT_MIMEPOST, _content);
    curl_easy_setopt(_easy, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    curl_multi_add_handle(_multi, _easy);
  }
  Submission(const Submission&) = delete;
  ~Submission() {
    // The easy handle leaves the multi handle before either is cleaned up, and what it borrows is
    // freed last.
    curl_multi_remove_handle(_multi, _easy);
    curl_easy_cleanup(_easy);
    curl_multi_cleanup(_multi);
    curl_mime_free(_content);
    curl_slist_free_all(_headers);
    curl_slist_free_all(_recipients);
  }

  // Once it has ended: the error, or the empty text.
  std::optional<std::string> Poll() {
    int count = 0;
    if (const CURLMcode code = curl_multi_perform(_multi, &count); code != CURLM_OK)
      return curl_multi_strerror(code);
    // There is no message until the transfer has ended, well or not.
    const CURLMsg* done = curl_multi_info_read(_multi, &count);
    if (!done) return std::nullopt;
    return done->data.result == CURLE_OK ? "" : curl_easy_strerror(done->data.result);
  }

 private:
  CURL* _easy = curl_easy_init();
  CURLM* _multi = curl_multi_init();
  // Made from _easy, so it must stay declared after it.
  curl_mime* _content = curl_mime_init(_easy);
  curl_slist* _headers = nullptr;
  curl_slist* _recipients = nullptr;
};

}  // namespace

Task<std::string> mail::Send(Mail mail) {
  co_await NextFrame();
  if (platform::Setting("network") == "off") co_return "the network is off";
  // These two go into the headers unencoded, where a line break would start a header of its own.
  if ((mail.sender + mail.recipient).find_first_of("\r\n") != std::string::npos)
    co_return "an address holds a line break";
  Submission submission(mail);
  while (true) {
    if (const std::optional<std::string> outcome = submission.Poll()) co_return *outcome;
    co_await NextFrame();
  }
}
