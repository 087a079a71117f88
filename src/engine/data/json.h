#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Data that is malformed or not of the expected shape. The message says where.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A JSON value whose objects keep their members in the order they were added.
//   Json reply = Json::Object({{"ok", true}, {"screens", Json::Array({"Hud"})}});
//   reply.Set("level", 12);
//   int level = reply["level"].AsInt();
class Json {
 public:
  using Member = std::pair<std::string, Json>;
  static constexpr int kMaxDepth = 64;

  Json();  // null
  Json(std::nullptr_t);
  Json(bool value);
  template <std::integral T>
  Json(T value) : Json(static_cast<int64_t>(value)) {}
  Json(int64_t value);
  Json(float value);  // Written with the fewest digits that read back as this float.
  Json(double value);
  Json(const char* text);
  Json(std::string_view text);
  Json(std::string text);
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(const Json&);
  Json& operator=(Json&&) noexcept;
  ~Json();

  static Json Object();
  static Json Object(std::initializer_list<Member> members);
  static Json Array();
  static Json Array(std::initializer_list<Json> items);

  // Throws DataError for malformed text and for nesting deeper than kMaxDepth.
  static Json Parse(std::string_view text);
  static std::optional<Json> TryParse(std::string_view text);
  // Without white space, or indented by that many blanks a level. Invalid UTF-8 is replaced.
  std::string Dump(int indent = -1) const;

  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsInteger() const;  // A number written without a fraction or an exponent.
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  // These throw DataError for a value of another kind, and for a number that does not fit.
  bool AsBool() const;
  int AsInt() const;
  int64_t AsInt64() const;
  float AsFloat() const;
  double AsDouble() const;
  const std::string& AsString() const;
  const std::vector<Json>& Items() const;
  const std::vector<Member>& Members() const;

  // A string as it is, null as "", anything else as its JSON text.
  std::string ToText() const;

  // Looking up never throws: what is not there reads as null.
  const Json& operator[](std::string_view key) const;
  const Json& operator[](size_t index) const;
  const Json* Find(std::string_view key) const;
  Json* Find(std::string_view key);
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  // By JSON pointer, such as "/goals/0/left".
  const Json* FindByPointer(std::string_view pointer) const;
  // The number of items or members; 0 for anything else.
  size_t Size() const;

  // Null becomes an object or an array on first use. Both return the stored value.
  Json& Set(std::string_view key, Json value);
  Json& Add(Json item);
  bool Remove(std::string_view key);

  // Numbers compare by value, objects regardless of order.
  bool operator==(const Json& other) const;

 private:
  [[noreturn]] void Reject(std::string_view expected) const;

  std::variant<std::monostate, bool, int64_t, double, std::string, std::vector<Json>, std::vector<Member>>
      _value;
};
