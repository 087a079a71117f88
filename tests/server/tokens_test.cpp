#include "server/tokens.h"

#include <gtest/gtest.h>

namespace {

using game_server::TokenSigner;

constexpr int64_t kNow = 1'800'000'000;
const TokenSigner kSigner("0123456789abcdef0123456789abcdef");

// Signed with the key above, so that only their claims are wrong: "usn" a number, "rfs" a text or a number.
constexpr const char* kMistypedClaims[] = {
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJ1aWQiOiJ1MSIsInVzbiI6NSwiZXhwIjo0MTAyNDQ0ODAwfQ."
    "xB_PsUfSwDgF7otI1A6FUfSTp9W80S3k3qBpN9wvdT0",
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
    "eyJ1aWQiOiJ1MSIsInVzbiI6ImFubiIsImV4cCI6NDEwMjQ0NDgwMCwicmZzIjoieWVzIn0."
    "ZGAODOM6iLhnOVwcMTD559C64mjajI6ZxVTqBFbNkI0",
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJ1aWQiOiJ1MSIsInVzbiI6ImFubiIsImV4cCI6NDEwMjQ0NDgwMCwicmZzIjoxfQ."
    "4wv_kfmN4C2g891rUIes1S-o9QtQ_QPflJ1flo0bPXY",
};

TEST(TokenSigner, OnlyTheSignedTextAsItWasWrittenPasses) {
  // The same claims with well-typed members pass, so the key above is the one that signed them.
  const std::string typed =
      "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJ1aWQiOiJ1MSIsInVzbiI6ImFubiIsImV4cCI6NDEwMjQ0NDgwMH0."
      "oBLKMcc1JlbtVWgsDC4r5pIMs1y3OyPjM0z1UrgIsOc";
  ASSERT_TRUE(kSigner.Check(typed, false, kNow));
  EXPECT_EQ(kSigner.Check(typed, false, kNow)->username, "ann");
  for (const char* token : kMistypedClaims) {
    EXPECT_FALSE(kSigner.Check(token, false, kNow)) << token;
    EXPECT_FALSE(kSigner.Check(token, true, kNow)) << token;
  }

  // The last character of a signature carries two bits that no byte uses; set, or padded, it is another
  // text, and no token.
  const std::string token = kSigner.Sign({.userId = "u2", .username = "bo", .expires = kNow + 60});
  ASSERT_TRUE(kSigner.Check(token, false, kNow));
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  for (const size_t bits : {1, 2, 3}) {
    std::string changed = token;
    changed.back() = kAlphabet[kAlphabet.find(changed.back()) ^ bits];
    EXPECT_FALSE(kSigner.Check(changed, false, kNow)) << changed;
  }
  EXPECT_FALSE(kSigner.Check(token + "=", false, kNow));
}

}  // namespace
