/*
 * Holds a JSON value as a variant and converts it from and to text with the nlohmann library.
 * Parsing sends the library's events to JsonBuilder, which grows the tree in place; dumping first
 * copies the tree into the library's own type. Accessors for a certain kind throw DataError
 * through Reject, while lookups answer with a shared null or a null pointer. Objects are vectors
 * of pairs searched from the front, which keeps the order of insertion and makes a lookup take
 * longer the more members there are.
 */
#include "engine/data/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

using Library = nlohmann::ordered_json;

// Lookups return references, so a missing value needs an object that outlives the call. Looking
// something up in this null gives the same null again, which lets lookups be chained without
// checks.
const Json& Null() {
  static const Json null;
  return null;
}

Library ToLibrary(const Json& json) {
  if (json.IsBool()) return json.AsBool();
  // Has to come before IsNumber, which is also true for integers: as a double, 9007199254740993
  // would turn into 9007199254740992.
  if (json.IsInteger()) return json.AsInt64();
  if (json.IsNumber()) return json.AsDouble();
  if (json.IsString()) return json.AsString();
  if (json.IsArray()) {
    Library array = Library::array();
    for (const Json& item : json.Items()) array.push_back(ToLibrary(item));
    return array;
  }
  if (json.IsObject()) {
    Library object = Library::object();
    for (const auto& [key, value] : json.Members()) object[key] = ToLibrary(value);
    return object;
  }
  return nullptr;
}

// The double that prints like this float: 0.1 for 0.1f, not 0.10000000149.
double ShortestDouble(float value) {
  char digits[32];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  // Starts as the plain conversion, which remains if reading the digits fails, because from_chars
  // then leaves its result alone.
  double widened = value;
  std::from_chars(digits, end, widened);
  return widened;
}

std::string UnescapePointerToken(std::string_view token) {
  std::string name;
  for (size_t i = 0; i < token.size(); ++i) {
    // Reads "~1" as '/' and "~0" as '~', in a single pass that never looks at its own output:
    // "a~1b" becomes "a/b", and "~01" becomes "~1", not '/'. A '~' at the very end stands for
    // itself.
    bool escaped = token[i] == '~' && i + 1 < token.size();
    name += escaped ? (token[++i] == '1' ? '/' : '~') : token[i];
  }
  return name;
}

const Json* Step(const Json& from, std::string_view token) {
  if (!from.IsArray()) return from.Find(UnescapePointerToken(token));
  size_t index = 0;
  auto [end, error] = std::from_chars(token.begin(), token.end(), index);
  // The whole token must be a number within the array, so "1x", "-1" and an empty token find
  // nothing.
  bool valid = error == std::errc() && end == token.end() && index < from.Size();
  return valid ? &from[index] : nullptr;
}

// The parser's message quotes the token that it last read, which may be a text of any length and of any
// bytes: it keeps the first few characters that are whole UTF-8, so that a log line that carries it stays
// short and readable.
std::string WithShortQuote(std::string_view message) {
  constexpr std::string_view kQuote = "last read: '";
  constexpr size_t kQuotedBytes = 40;
  const size_t start = message.find(kQuote);
  if (start == std::string_view::npos) return std::string(message);
  std::string shortened(message.substr(0, start + kQuote.size()));
  // Everything after the marker counts as the quote. A closing mark at the end is taken off,
  // because the return puts one back, with dots before it if something was cut.
  std::string_view quoted = message.substr(start + kQuote.size());
  if (quoted.ends_with('\'')) quoted.remove_suffix(1);
  size_t taken = 0;
  // The limit is tested before each character and not within it, so a character of 4 bytes that
  // starts at byte 39 is still taken whole, up to 43.
  while (taken < quoted.size() && taken < kQuotedBytes) {
    const auto lead = static_cast<unsigned char>(quoted[taken]);
    // The lead byte tells how long the character is: 0xC3 starts one of 2 bytes. A length of 0
    // marks a byte that cannot start one, such as a stray continuation byte; it becomes a single
    // '?' and the walk goes on with the next byte.
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xe  ? 3
                          : (lead >> 3) == 0x1e ? 4
                                                : 0;
    // The order matters: the continuation bytes may be looked at only once it is known that they
    // lie within the text.
    const bool whole = length > 0 && taken + length <= quoted.size() &&
                       std::all_of(quoted.begin() + taken + 1, quoted.begin() + taken + length,
                                   [](char c) { return (static_cast<unsigned char>(c) >> 6) == 0x2; });
    shortened += whole ? quoted.substr(taken, length) : "?";
    taken += whole ? length : 1;
  }
  return shortened + (taken < quoted.size() ? "...'" : "'");
}

// Builds a value from the parser's events. It stops at the depth limit, so that nothing that walks
// a value can overflow the stack.
class JsonBuilder final : public nlohmann::json_sax<Library> {
 public:
  // Moves the value out, so it is meant for one call after the parse.
  Json TakeResult() { return std::move(_root); }

  bool null() override { return Put(Json()); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(int64_t value) override { return Put(value); }
  bool number_unsigned(uint64_t value) override {
    // The library reports non-negative whole numbers here. Up to 9223372036854775807 they stay
    // integers; from 9223372036854775808 on they become doubles, as the cast would make them
    // negative.
    bool fits = value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    return Put(fits ? Json(value) : Json(static_cast<double>(value)));
  }
  bool number_float(double value, const std::string&) override { return Put(value); }
  bool string(std::string& value) override { return Put(std::move(value)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(size_t) override { return Open(Json::Object()); }
  bool start_array(size_t) override { return Open(Json::Array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(std::string& name) override {
    _key = std::move(name);
    return true;
  }
  bool parse_error(size_t, const std::string&, const Library::exception& error) override {
    std::string_view message = error.what();
    // Takes off everything up to the first space. Without a space, npos + 1 wraps to 0 and the
    // message stays whole.
    message.remove_prefix(message.find(' ') + 1);  // Without the library's code.
    // The throw is what ends the parse: Json::Parse ignores the result of sax_parse, so returning
    // false would hand out a half-built value.
    throw DataError(WithShortQuote(message));
  }

 private:
  // Stores a value where the parser currently is: as the root, at the end of the open array, or
  // under the last key of the open object. A repeated key overwrites the earlier value, so
  // {"a":1,"b":2,"a":3} yields a = 3 and b = 2, in that order.
  Json& Place(Json value) {
    if (_open.empty()) return _root = std::move(value);
    Json& parent = *_open.back();
    return parent.IsArray() ? parent.Add(std::move(value)) : parent.Set(_key, std::move(value));
  }
  bool Put(Json value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json container) {
    // 64 containers may be open at once; the 65th throws before it is stored.
    if (_open.size() >= Json::kMaxDepth) throw DataError("the text is nested too deeply");
    // The pointer must be to the stored container that Place returns, since the argument is gone
    // after this call.
    _open.push_back(&Place(std::move(container)));
    return true;
  }
  bool Close() {
    _open.pop_back();
    return true;
  }

  Json _root;
  // The containers not yet closed, innermost last. Only the innermost one grows, and that can move
  // just its own children, which are closed by then, so the pointers stay valid.
  std::vector<Json*> _open;
  // Waits here for the value that follows. A nested object may overwrite it, because the outer
  // name was already used when that object was opened.
  std::string _key;
};

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : _value(value) {}
Json::Json(int64_t value) : _value(value) {}
Json::Json(float value) : _value(ShortestDouble(value)) {}
Json::Json(double value) : _value(value) {}
// The text must not be null. Without this overload a string literal would become a bool, since
// that conversion ranks before the one to a string view.
Json::Json(const char* text) : _value(std::string(text)) {}
Json::Json(std::string_view text) : _value(std::string(text)) {}
Json::Json(std::string text) : _value(std::move(text)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// Both go through a temporary, because `other` may be a part of this value.
Json& Json::operator=(const Json& other) { return *this = Json(other); }

Json& Json::operator=(Json&& other) noexcept {
  auto taken = std::move(other._value);
  _value = std::move(taken);
  return *this;
}

Json Json::Object() { return Object({}); }

Json Json::Object(std::initializer_list<Member> members) {
  Json object;
  object._value.emplace<std::vector<Member>>(members);
  return object;
}

Json Json::Array() { return Array({}); }

Json Json::Array(std::initializer_list<Json> items) {
  Json array;
  array._value.emplace<std::vector<Json>>(items);
  return array;
}

Json Json::Parse(std::string_view text) {
  JsonBuilder builder;
  Library::sax_parse(text, &builder);
  return builder.TakeResult();
}

// The text "null" gives a result that holds a null value; only a failed parse gives no result.
std::optional<Json> Json::TryParse(std::string_view text) {
  try {
    return Parse(text);
  } catch (const DataError&) {
    return std::nullopt;
  }
}

std::string Json::Dump(int indent) const {
  // Strings may hold arbitrary bytes, on which the library's default handler would throw its own
  // exception. Infinity and NaN are written as null.
  return ToLibrary(*this).dump(indent, ' ', false, Library::error_handler_t::replace);
}

bool Json::IsNull() const { return std::holds_alternative<std::monostate>(_value); }
bool Json::IsBool() const { return std::holds_alternative<bool>(_value); }
bool Json::IsNumber() const { return IsInteger() || std::holds_alternative<double>(_value); }
bool Json::IsInteger() const { return std::holds_alternative<int64_t>(_value); }
bool Json::IsString() const { return std::holds_alternative<std::string>(_value); }
bool Json::IsArray() const { return std::holds_alternative<std::vector<Json>>(_value); }
bool Json::IsObject() const { return std::holds_alternative<std::vector<Member>>(_value); }

void Json::Reject(std::string_view expected) const {
  // Lists, objects and texts are only named, as they may be long; other values are shown, as in
  // "expected a text, found 12".
  std::string found = IsArray() ? "a list" : IsObject() ? "an object" : IsString() ? "a text" : Dump();
  throw DataError(fmt::format("expected {}, found {}", expected, found));
}

bool Json::AsBool() const {
  if (!IsBool()) Reject("true or false");
  return std::get<bool>(_value);
}

int Json::AsInt() const {
  int64_t value = AsInt64();
  if (!std::in_range<int>(value)) Reject("a 32-bit integer");
  return static_cast<int>(value);
}

int64_t Json::AsInt64() const {
  if (IsInteger()) return std::get<int64_t>(_value);
  const double* real = std::get_if<double>(&_value);
  // Accepts 3.0 as 3 but refuses 3.5. NaN fails because it differs from itself, and infinity fails
  // the range test. The cast below would be undefined from 2^63 on.
  if (!real || *real != std::trunc(*real) || std::abs(*real) >= 0x1p63) Reject("an integer");
  return static_cast<int64_t>(*real);
}

float Json::AsFloat() const {
  // The shortest text of the largest float is a little larger than that float, and must read back.
  constexpr double kRoundsToInfinity = 0x1.ffffffp127;
  // The limit lies halfway between the largest float and 2^128, where rounding starts to give
  // infinity. Comparing with the largest float itself would refuse 3.4028235e38, its own shortest
  // text.
  double value = AsDouble();
  if (std::abs(value) >= kRoundsToInfinity) Reject("a single-precision number");
  return static_cast<float>(value);
}

double Json::AsDouble() const {
  if (!IsNumber()) Reject("a number");
  return IsInteger() ? static_cast<double>(std::get<int64_t>(_value)) : std::get<double>(_value);
}

const std::string& Json::AsString() const {
  if (!IsString()) Reject("a text");
  return std::get<std::string>(_value);
}

const std::vector<Json>& Json::Items() const {
  if (!IsArray()) Reject("a list");
  return std::get<std::vector<Json>>(_value);
}

const std::vector<Json::Member>& Json::Members() const {
  if (!IsObject()) Reject("an object");
  return std::get<std::vector<Member>>(_value);
}

std::string Json::ToText() const {
  if (IsNull()) return {};
  return IsString() ? AsString() : Dump();
}

const Json& Json::operator[](std::string_view key) const {
  const Json* member = Find(key);
  return member ? *member : Null();
}

const Json& Json::operator[](size_t index) const {
  return IsArray() && index < Size() ? Items()[index] : Null();
}

const Json* Json::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  for (const auto& [name, value] : Members()) {
    if (name == key) return &value;
  }
  return nullptr;
}

// Casting const away is allowed here, because this overload is called only on values that are not
// const.
Json* Json::Find(std::string_view key) { return const_cast<Json*>(std::as_const(*this).Find(key)); }

// Walks one token at a time: "/goals/0/left" steps to "goals", to item 0 and to "left". An empty
// pointer means this value itself, and a missing step ends the walk with null. Tokens are split
// before they are unescaped, so a "~1" never separates.
const Json* Json::FindByPointer(std::string_view pointer) const {
  const Json* current = this;
  while (current && !pointer.empty()) {
    if (pointer.front() != '/') return nullptr;
    pointer.remove_prefix(1);
    std::string_view token = pointer.substr(0, pointer.find('/'));
    pointer.remove_prefix(token.size());
    current = Step(*current, token);
  }
  return current;
}

size_t Json::Size() const {
  if (IsArray()) return Items().size();
  return IsObject() ? Members().size() : 0;
}

// An existing member keeps its place in the order. The returned reference holds only until the
// next member is added, which may move them all.
Json& Json::Set(std::string_view key, Json value) {
  if (IsNull()) *this = Object();
  if (!IsObject()) Reject("an object");
  if (Json* existing = Find(key)) return *existing = std::move(value);
  return std::get<std::vector<Member>>(_value).emplace_back(std::string(key), std::move(value)).second;
}

Json& Json::Add(Json item) {
  if (IsNull()) *this = Array();
  if (!IsArray()) Reject("a list");
  return std::get<std::vector<Json>>(_value).emplace_back(std::move(item));
}

bool Json::Remove(std::string_view key) {
  auto* members = std::get_if<std::vector<Member>>(&_value);
  return members && std::erase_if(*members, [key](const Member& member) { return member.first == key; }) > 0;
}

bool Json::operator==(const Json& other) const {
  // An integer and a double are different alternatives of the variant and would never be equal, so
  // 1 and 1.0 are compared as doubles. Two integers skip this and compare exactly.
  if (IsNumber() && other.IsNumber() && IsInteger() != other.IsInteger())
    return AsDouble() == other.AsDouble();
  if (!IsObject() || !other.IsObject()) return _value == other._value;
  // With equal sizes and distinct names, finding each member in the other object is enough; the
  // reverse need not be tested.
  return Size() == other.Size() && std::ranges::all_of(Members(), [&other](const Member& member) {
           const Json* counterpart = other.Find(member.first);
           return counterpart && *counterpart == member.second;
         });
}
