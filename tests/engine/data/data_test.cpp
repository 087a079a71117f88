/*
 * Checks JSON text, record reading and writing, byte encodings and XML by feeding in literal text
 * and comparing values, output or the DataError thrown. The record tests share Drawing, whose
 * single Fields function names its members to an Archive for reading and writing alike.
 * ReadDrawing parses text and lays it over a Drawing of defaults, so a failed expectation may come
 * from the parser, the archive or the options passed. The encoding tests compare with published
 * vectors as well as with their own round trips.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "engine/async/reactive.h"
#include "engine/data/archive.h"
#include "engine/data/encoding.h"
#include "engine/data/xml.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

// The base of a polymorphic field: Subtypes ties the names found in "$type" to the structs that
// may stand there.
struct Shape {
  virtual ~Shape() = default;
  virtual void Fields(Archive& archive) = 0;
  static const RecordTypes<Shape>& Subtypes();
};

struct Circle : Shape {
  float radius = 1;
  void Fields(Archive& archive) override { archive("radius", radius); }
};

struct Dot : Shape {
  void Fields(Archive&) override {}
};

const RecordTypes<Shape>& Shape::Subtypes() {
  // Built on the first call and kept for the whole run, so the reference returned stays valid.
  static const auto types = RecordTypes<Shape>().Add<Circle>("Circle").Add<Dot>("Dot");
  return types;
}

// The values are neither zero-based nor adjacent, so a key such as "7" shows that maps are keyed
// by the enum's number, not by its name or place.
enum class Side { Left = 1, Right = 7 };

// The defaults are mostly non-zero so that a field left alone can be told from one that was
// cleared.
struct Drawing {
  int count = 10;
  bool flag = false;
  std::string name;
  Vec3 position{1, 2, 3};
  Property<int> coins{5};
  std::vector<int> numbers{9};
  std::map<Side, int64_t> times;
  std::vector<std::shared_ptr<Shape>> shapes;
  std::unique_ptr<Circle> circle;

  // The order here is the order of the keys in the written text, which WriteWhatTheyRead compares
  // exactly. Moving a line breaks that test.
  void Fields(Archive& archive) {
    archive("count", count);
    archive("flag", flag);
    archive("name", name);
    archive("position", position);
    archive("coins", coins);
    archive("numbers", numbers);
    archive("times", times);
    archive("shapes", shapes);
    archive("circle", circle);
  }
};

Drawing ReadDrawing(std::string_view text, ReadOptions options = {}) {
  Drawing drawing;
  records::Read(Json::Parse(text), drawing, options);
  return drawing;
}

TEST(Json, KeepsOrderAndWritesFloatsShortly) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it survives only if whole numbers
  // are kept as integers.
  Json json = Json::Parse(R"( {"z": 1, "a": [true, null, "é\n"], "big": 9007199254740993} )");
  // Widened to a double, 0.1f would print as 0.10000000149011612; the short form has to come from
  // the float's own precision.
  json.Set("f", 0.1f);
  EXPECT_EQ(json.Dump(), R"({"z":1,"a":[true,null,"é\n"],"big":9007199254740993,"f":0.1})");
  constexpr float kLargest = std::numeric_limits<float>::max();
  EXPECT_EQ(Json::Parse(Json(kLargest).Dump()).AsFloat(), kLargest);
  // A lone 0xff is not UTF-8, and writing it must still not throw.
  EXPECT_NO_THROW(Json("\xff").Dump());
}

TEST(Json, RejectsMalformedAndDeepText) {
  // Nesting this deep must end in a DataError rather than run the stack out.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // In turn: nothing at all, an object cut off, two values in one text, a number beyond a double,
  // and the deep nesting.
  for (std::string text :
       {std::string(), std::string("{\"a\":"), std::string("1 2"), std::string("1e999"), deep}) {
    EXPECT_THROW(Json::Parse(text), DataError) << text.substr(0, 10);
  }
}

// The message quotes only the start of the token that broke the text, in whole characters.
TEST(Json, AMalformedTextsMessageQuotesItShortly) {
  const std::string text = "{\"a\":\"" + std::string(1000000, 'x') + "\xff\"}";
  // The first text breaks after a million characters. The second has a whole two-byte character
  // followed by the first byte of another.
  for (const std::string& broken : {text, std::string("{\"a\":\"\xc3\xa9\xc3\"}")}) {
    try {
      Json::Parse(broken);
      ADD_FAILURE() << "parsed";
    } catch (const DataError& error) {
      const std::string message = error.what();
      EXPECT_LT(message.size(), 200u) << message;
      EXPECT_THAT(message, HasSubstr("last read: '\""));
      // The message has to come back from Dump and Parse unchanged, which checks that no character
      // was cut in half when quoting.
      EXPECT_EQ(Json::Parse(Json(message).Dump()).AsString(), message) << "whole UTF-8";
      EXPECT_EQ(message.find('\xff'), std::string::npos);
    }
  }
}

TEST(Json, FindsByPointerAndComparesByValue) {
  Json json = Json::Parse(R"({"goals":[{"left":1}],"a/b":2})");
  // The text holds the integer 1 and the expectation a real 1.0: numbers compare by value, not by
  // how they are stored.
  EXPECT_EQ(*json.FindByPointer("/goals/0/left"), Json(1.0));
  // In a JSON Pointer "~1" stands for a slash inside a key, so this finds "a/b" and does not go
  // down from "a" to "b".
  EXPECT_EQ(*json.FindByPointer("/a~1b"), Json(2));
  // An index past the end, an index that is no number, a pointer without its leading slash, and a
  // step into a number each find nothing instead of throwing.
  for (const char* missing : {"/goals/1", "/goals/x", "goals", "/a~1b/c"})
    EXPECT_FALSE(json.FindByPointer(missing));
  EXPECT_EQ(json, Json::Parse(R"({"a/b":2,"goals":[{"left":1}]})"));
  // The new value comes from inside the old one, so it must outlive the contents that the
  // assignment replaces.
  json = json["goals"][0];
  EXPECT_EQ(json.Dump(), R"({"left":1})");
}

TEST(Records, WriteWhatTheyRead) {
  // The text is in the exact form that Write gives: keys in the order of Fields, reals with a
  // decimal point, and "$type" only where the field is a Shape. The circle field can hold nothing
  // but a Circle and goes without.
  const std::string text =
      R"({"count":-3,"flag":true,"name":"n","position":{"x":0.1,"y":0.0,"z":2.5},"coins":{"value":250},)"
      R"("numbers":[1,2],"times":{"7":5000000000},"shapes":[{"$type":"Circle, Game","radius":2.0},)"
      R"({"$type":"Dot, Game"}],"circle":{"radius":3.0}})";
  EXPECT_EQ(records::Write(ReadDrawing(text)).Dump(), text);
}

TEST(Records, FillInPlace) {
  Drawing drawing;
  int heard = 0;
  Subscription listener = drawing.coins.Subscribe([&](int coins) { heard = coins; });
  // Only y of the position is given, so x and z keep 1 and 3. The null name and the unknown key
  // "x" raise no error, and the list is replaced, not added to: {9} becomes {4}.
  records::Read(Json::Parse(R"({"position":{"y":7},"name":null,"coins":{"value":8},"numbers":[4],"x":1})"),
                drawing);
  EXPECT_EQ(drawing.count, 10);
  EXPECT_EQ(drawing.position, Vec3(1, 7, 3));
  EXPECT_EQ(drawing.numbers, std::vector{4});
  EXPECT_EQ(heard, 8);
}

TEST(Records, SayWhereAValueIsWrong) {
  // Each message starts with the path to the value. Among the cases, 1e300 is too large for a
  // float, and "$type" counts only as the first key of its object.
  const std::pair<const char*, const char*> cases[] = {
      {"[]", "expected an object"},
      {R"({"count":"3"})", "count: expected an integer"},
      {R"({"count":2.5})", "count: expected an integer"},
      {R"({"position":{"x":1e300}})", "position.x: "},
      {R"({"coins":250})", "coins: expected an object"},
      {R"({"numbers":[1,true]})", "numbers[1]: "},
      {R"({"times":{"left":1}})", "times.left: "},
      {R"({"shapes":[{"radius":1,"$type":"Circle, Game"}]})",
       "shapes[0]: expected an object whose first key"},
      {R"({"shapes":[{"$type":"Square, Game"}]})", "Square cannot stand here"},
      {R"({"circle":{"$type":"Dot, Game"}})", "Dot cannot stand here"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { ReadDrawing(text); }, ThrowsMessage<DataError>(HasSubstr(message))) << text;
  }
}

// However a file came to hold a whole number too large or too small for its field, it reads as the nearest
// value that the field holds, for the record to bring into its own range, rather than failing the file.
TEST(Records, WholeNumbersBeyondTheirFieldReadAsItsNearestValue) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
  // Cutting off high bits would turn 4294967296, which is 2^32, into 0; it has to become the
  // largest int. 18446744073709551616 is 2^64, past even an unsigned 64-bit integer, and 3e9 is
  // whole though written with an exponent.
  const std::tuple<const char*, int, int, int64_t> cases[] = {
      {R"({"count":2147483648,"coins":{"value":4294967296},"times":{"1":1e300}})", kMax, kMax, kMax64},
      {R"({"count":-2147483649,"coins":{"value":-1e30},"times":{"1":18446744073709551616}})", kMin, kMin,
       kMax64},
      {R"({"count":3e9,"coins":{"value":2147483647},"times":{"1":-1e300}})", kMax, kMax,
       std::numeric_limits<int64_t>::min()},
  };
  for (const auto& [text, count, coins, time] : cases) {
    const Drawing drawing = ReadDrawing(text);
    EXPECT_EQ(drawing.count, count) << text;
    EXPECT_EQ(drawing.coins.Value(), coins) << text;
    EXPECT_EQ(drawing.times.at(Side::Left), time) << text;
  }
  EXPECT_EQ(ReadDrawing(R"({"coins":4294967296})", {.bareProperties = true}).coins.Value(), kMax);
}

TEST(Records, ReadSpreadsheetCells) {
  auto read = [](std::string_view text) { return ReadDrawing(text, {.lenient = true}); };
  const Drawing drawing = read(R"({"count":"12","flag":"TRUE","name":7,"numbers":5})");
  EXPECT_EQ(drawing.count, 12);
  EXPECT_TRUE(drawing.flag);
  EXPECT_EQ(drawing.name, "7");
  EXPECT_EQ(drawing.numbers, std::vector{5});
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  EXPECT_EQ(read(R"({"numbers":[2.5,3.5]})").numbers, (std::vector{2, 4}));
  EXPECT_THROW(read(R"({"count":"many"})"), DataError);
  EXPECT_THROW(read(R"({"count":[1]})"), DataError);
}

TEST(Records, ReadTheBarePropertiesOfOlderSaves) {
  // Text that is no number gives 0, not the default of 5, and the object form is still read with
  // the option on.
  for (auto [cell, coins] : {std::pair{"250", 250}, {R"("31")", 31}, {R"("x")", 0}, {R"({"value":4})", 4}}) {
    // Doubled braces are fmt's escape for single ones, so the cell 250 gives {"coins":250}.
    EXPECT_EQ(ReadDrawing(fmt::format(R"({{"coins":{}}})", cell), {.bareProperties = true}).coins.Value(),
              coins);
  }
}

TEST(Encoding, Base64) {
  // Lengths of 0 to 3 bytes cover each amount of padding: none, two signs, one sign, and none
  // again for a full group.
  for (auto [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}}) {
    EXPECT_EQ(base64::Encode(bytes), text);
    EXPECT_EQ(base64::Decode(text), bytes);
  }
  for (const char* bad : {"Zg=", "Z!==", "====", "Z=g=", "=="})
    EXPECT_THROW(base64::Decode(bad), DataError) << bad;
}

// Reads two digits to a byte. An odd last digit is dropped, and empty text gives no bytes.
std::string Unhex(std::string_view hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

TEST(Encoding, AesMatchesTheStandardAndRejectsOtherBytes) {
  std::string key(32, 0);
  std::string plain(16, 0);
  std::iota(key.begin(), key.end(), 0);
  // Gives 00, 11, 22 and so on up to ff: 0x11 * 15 is 255, so the last byte still fits.
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(0x11 * i);
  const std::string cipher = aes::EncryptEcb(plain, key);
  // A plaintext that fills its block still gets a whole block of padding, hence 32 bytes for 16.
  // The vector below therefore covers only the start.
  EXPECT_EQ(cipher.size(), 32u);
  EXPECT_TRUE(cipher.starts_with("\x8e\xa2\xb7\xca\x51\x67\x45\xbf"));  // FIPS 197, appendix C.3.
  EXPECT_EQ(aes::DecryptEcb(cipher, key), plain);
  EXPECT_THROW(aes::DecryptEcb(cipher.substr(1), key), DataError);
  EXPECT_THROW(aes::EncryptEcb(plain, "short"), DataError);

  // NIST SP 800-38A, F.2.5: CBC with a 256-bit key.
  const std::string cbcKey = Unhex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const std::string iv = Unhex("000102030405060708090a0b0c0d0e0f");
  const std::string block = Unhex("6bc1bee22e409f96e93d7e117393172a");
  const std::string chained = aes::EncryptCbc(block, cbcKey, iv);
  EXPECT_TRUE(chained.starts_with(Unhex("f58c4c04d6e5f1ba779eabfb5f7bfbd6")));
  EXPECT_EQ(aes::DecryptCbc(chained, cbcKey, iv), block);
  // A wrong starting vector spoils only the first block. The padding sits in the second, which is
  // chained to the first block's cipher bytes, so this decrypts to other text without throwing.
  EXPECT_NE(aes::DecryptCbc(chained, cbcKey, std::string(16, 'x')), block);
  EXPECT_THROW(aes::EncryptCbc(block, cbcKey, "short"), DataError);
}

TEST(Encoding, Zip) {
  const std::string large(100000, 'x');
  const std::string archive = zips::Pack({{"a/large", large}, {"empty", ""}});
  // 100000 equal bytes in under 1000 show that entries are compressed, not just stored.
  EXPECT_LT(archive.size(), 1000u);
  const std::vector<zips::Entry> entries = zips::Unpack(archive);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "a/large");
  EXPECT_EQ(entries[0].bytes, large);
  EXPECT_THROW(zips::Unpack(archive.substr(0, archive.size() / 2)), DataError);
}

TEST(Xml, ReadsElementsAndRejectsBrokenText) {
  const XmlElement root =
      XmlElement::Parse(R"(<?xml version="1.0"?><fees><fee id="1">a &amp; b</fee></fees>)");
  ASSERT_TRUE(root.Child("fee"));
  EXPECT_EQ(root.Child("fee")->Attribute("id"), "1");
  EXPECT_EQ(root.Child("fee")->text, "a & b");
  EXPECT_THROW(XmlElement::Parse("<a><b></a>"), DataError);
}

}  // namespace
