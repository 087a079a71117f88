/*
 * Moves values between Json and the basic field types, and holds the untemplated half of reading
 * and writing records. A codec opens an Archive over a source or a target and runs the field list
 * on it. Each field then passes through Visit, which either stores what the field's writer returns
 * or finds the member and hands it to the field's reader with a child context. Contexts link to
 * their parents by plain pointers, so a parent must outlive its children; the path is only put
 * together when a read fails.
 */
#include "engine/data/archive.h"

#include <strings.h>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

namespace {

constexpr std::string_view kTypeKey = "$type";
constexpr std::string_view kModuleName = "Game";

// Recurses to the root, which adds nothing, then appends on the way back: key "goals", item 2, key
// "_amount" give "goals[2]._amount".
std::string PathOf(const ReadContext& context) {
  if (!context.parent) return {};
  std::string path = PathOf(*context.parent);
  if (context.key.empty()) return fmt::format("{}[{}]", path, context.index);
  return fmt::format("{}{}{}", path, path.empty() ? "" : ".", context.key);
}

// Nothing unless the whole text, blanks around it aside, is such a number.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  while (text.ends_with(' ')) text.remove_suffix(1);
  // from_chars accepts a minus sign but no plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  Number number{};
  auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  // from_chars also reads "inf" and "nan", which the finite check turns away.
  if (error != std::errc() || end != text.end() || !std::isfinite(number)) return std::nullopt;
  return number;
}

// A spreadsheet cell as the kind of value that a T is read from. What does not convert is left as
// it is, for the strict read to reject.
template <class T>
Json ConvertCell(const Json& cell) {
  if constexpr (std::same_as<T, std::string>) {
    return cell.ToText();
  } else if constexpr (std::same_as<T, bool>) {
    if (cell.IsNumber()) return cell.AsDouble() != 0;
    if (strcasecmp(cell.ToText().c_str(), "true") == 0) return true;
    if (strcasecmp(cell.ToText().c_str(), "false") == 0) return false;
  } else if (cell.IsString()) {
    using Widest = std::conditional_t<std::integral<T>, int64_t, double>;
    if (auto number = ParseNumber<Widest>(cell.AsString())) return *number;
  } else if (std::integral<T> && cell.IsNumber() && !cell.IsInteger()) {
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(cell.AsDouble());
  }
  return cell;
}

// A whole number beyond what T holds, however the file came to hold it, reads as the nearest that T holds:
// the record then brings it into its own range, as any other value, and the file's other values stay.
template <std::integral T>
T IntegerOf(const Json& json) {
  using Limits = std::numeric_limits<T>;
  if (json.IsInteger()) {
    const int64_t value = json.AsInt64();
    // cmp_less compares across signedness. With a plain `<`, -1 would turn into a huge number for
    // an unsigned T; here it reads as 0. For an int, 3000000000 reads as 2147483647.
    if (std::cmp_less(value, Limits::min())) return Limits::min();
    if (std::cmp_greater(value, Limits::max())) return Limits::max();
    return static_cast<T>(value);
  }
  // Anything but a whole number is of the wrong kind, and throws as such.
  if (!json.IsNumber() || json.AsDouble() != std::trunc(json.AsDouble()))
    return static_cast<T>(json.AsInt64());
  const double value = json.AsDouble();
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  // The largest int64_t rounds up to 2^63 as a double, which does not fit. Comparing with >=
  // catches that value before the cast, which would be undefined for it.
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<T>(value);
}

template <class T>
T ScalarOf(const Json& json) {
  if constexpr (std::same_as<T, std::string>) {
    return json.AsString();
  } else if constexpr (std::same_as<T, bool>) {
    return json.AsBool();
  } else if constexpr (std::same_as<T, float>) {
    return json.AsFloat();
  } else if constexpr (std::same_as<T, double>) {
    return json.AsDouble();
  } else {
    return IntegerOf<T>(json);
  }
}

template <class T>
void ReadScalar(const Json& json, T& value, const ReadContext& context) {
  const bool lenient = context.options.lenient;
  // Archive already filters out null fields, but items of a list come here directly; a blank one
  // keeps the value its caller prepared.
  if (lenient && json.IsNull()) return;
  try {
    // The conversion finishes before the assignment, so a failed read leaves `value` as it was.
    value = lenient ? ScalarOf<T>(ConvertCell<T>(json)) : ScalarOf<T>(json);
  } catch (const DataError& error) {
    // Thrown again so that the message carries the path, which the Json accessors do not know.
    context.Fail(error.what());
  }
}

// The stored fields of the maths types.

template <glm::length_t Size, class Number>
void ListFields(Archive& archive, glm::vec<Size, Number>& vector) {
  constexpr std::string_view kAxes = "xyzw";
  // The axis names are one-letter slices, so a Vec2 stores "x" and "y" only.
  for (glm::length_t i = 0; i < Size; ++i) archive(kAxes.substr(i, 1), vector[i]);
}

void ListFields(Archive& archive, Quat& rotation) {
  archive("x", rotation.x);
  archive("y", rotation.y);
  archive("z", rotation.z);
  archive("w", rotation.w);
}

void ListFields(Archive& archive, Color& color) {
  archive("r", color.r);
  archive("g", color.g);
  archive("b", color.b);
  archive("a", color.a);
}

void ListFields(Archive& archive, Rect& rect) {
  archive("x", rect.x);
  archive("y", rect.y);
  archive("width", rect.width);
  archive("height", rect.height);
}

void ListFields(Archive& archive, Bounds& bounds) {
  archive("center", bounds.center);
  archive("extents", bounds.extents);
}

// Separates types stored as objects from those stored as a single value; both halves of BasicCodec
// branch on it.
template <class T>
concept Compound = requires(Archive& archive, T& value) { ListFields(archive, value); };

Color ColorOf(const std::string& text, const ReadContext& context) {
  std::optional<Color> color = Color::Parse(text);
  if (!color) context.Fail("expected a colour such as \"#ffcf33\"");
  // Fail does not return, so there is a colour here.
  return *color;
}

}  // namespace

// An item of a list has no key, so this climbs to the list's own: for "goals[2]" it gives "goals".
std::string_view ReadContext::Field() const { return key.empty() && parent ? parent->Field() : key; }

void ReadContext::Fail(std::string_view problem) const {
  throw DataError(parent ? fmt::format("{}: {}", PathOf(*this), problem) : std::string(problem));
}

std::span<const Json> ReadContext::ItemsOf(const Json& json) const {
  if (json.IsArray()) return json.Items();
  if (!options.lenient) Fail("expected a list");
  // A view of the caller's own value, not a copy: `json` must outlive the span.
  return {&json, 1};
}

std::span<const Json::Member> ReadContext::MembersOf(const Json& json) const {
  if (!json.IsObject()) Fail("expected an object");
  return json.Members();
}

Archive::Archive(const Json& source, const ReadContext& context) : _source(&source), _context(&context) {
  if (!source.IsObject()) context.Fail("expected an object");
}

void Archive::Visit(std::string_view name, void* field, Reader read, Writer write) {
  if (_target) {
    _target->Set(name, write(field));
  } else if (const Json* member = _source->Find(name)) {
    std::vector<std::string>* unread = _context->options.unreadFields;
    // Without a list of problems, the first error leaves the whole read.
    if (!unread) return read(*member, field, _context->Member(name));
    try {
      read(*member, field, _context->Member(name));
    } catch (const DataError& error) {
      // The catch nearest to the error takes it. In a nested record, only the inner field is
      // skipped, and its siblings and the outer fields are still read.
      unread->emplace_back(error.what());
    }
  }
}

std::string_view records::TypeTagOf(const Json& json) {
  if (!json.IsObject() || json.Size() == 0) return {};
  const auto& [key, tag] = json.Members().front();
  if (key != kTypeKey || !tag.IsString()) return {};
  std::string_view text = tag.AsString();
  // Drops the module: "RegularCycle, Game" gives "RegularCycle". Without a comma the whole text
  // counts. The result points into `json`, so it must not outlive it.
  return text.substr(0, text.find(','));
}

Json records::TaggedObject(std::string_view className) {
  // NameOf gives an empty name for an unlisted class. Failing here keeps a record from being
  // written that could not be created again.
  if (className.empty()) throw DataError("a record's class is missing from its base's Subtypes");
  // The tag goes in before the record's fields are written to the same object, as TypeTagOf
  // accepts it only as the first key.
  return Json::Object({{std::string(kTypeKey), fmt::format("{}, {}", className, kModuleName)}});
}

template <class T>
void BasicCodec<T>::Read(const Json& json, T& value, const ReadContext& context) {
  if constexpr (std::same_as<T, Json>) {
    value = json;
  } else if constexpr (Compound<T>) {
    if constexpr (std::same_as<T, Color>) {
      if (json.IsString()) {
        value = ColorOf(json.AsString(), context);
        return;
      }
    }
    Archive archive(json, context);
    // Components that are absent keep their values: {"x": 3} read into (1, 2) gives (3, 2).
    ListFields(archive, value);
  } else {
    ReadScalar(json, value, context);
  }
}

template <class T>
Json BasicCodec<T>::Write(const T& value) {
  if constexpr (Compound<T>) {
    Json object = Json::Object();
    Archive archive(object);
    // ListFields takes a mutable reference because reading shares it, so writing works on a copy.
    T copy = value;
    ListFields(archive, copy);
    return object;
  } else {
    return value;
  }
}

// The bodies above are visible only here, so each type in BasicField needs its line below, or its
// users fail to link. int64_t and long long both appear because they are distinct types where
// int64_t is a long.
template struct BasicCodec<bool>;
template struct BasicCodec<int>;
template struct BasicCodec<unsigned>;
template struct BasicCodec<int64_t>;
template struct BasicCodec<uint64_t>;
template struct BasicCodec<long long>;
template struct BasicCodec<float>;
template struct BasicCodec<double>;
template struct BasicCodec<std::string>;
template struct BasicCodec<Json>;
template struct BasicCodec<Vec2>;
template struct BasicCodec<Vec3>;
template struct BasicCodec<Vec4>;
template struct BasicCodec<Vec2Int>;
template struct BasicCodec<Vec3Int>;
template struct BasicCodec<Quat>;
template struct BasicCodec<Color>;
template struct BasicCodec<Rect>;
template struct BasicCodec<Bounds>;
