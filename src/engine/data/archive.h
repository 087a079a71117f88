#pragma once

// A record lists its stored fields once; reading and writing both go through that list.
//
//   struct Goal {
//     int _amount = 10;
//     void Fields(Archive& archive) { archive("_amount", _amount); }
//   };
//   records::Read(Json::Parse(text), goal);
//   std::string text = records::Write(goal).Dump();
//
// A header that only declares `Fields` needs just `class Archive;`. A derived record calls its
// base's `Fields` first.
//
// Reading fills in place: an absent key, or a null, leaves the field as it is (a null empties a
// pointer or an optional); unknown keys are ignored; a list or a map is replaced whole; a value of
// the wrong kind throws DataError with the path to it.
//
// A field may be a bool, a number, an enum (as its number), a string, a Json, a maths type, a Color
// (also read from "#rrggbb[aa]"), a record, or a Property ({"value":n}), vector, array, set, map,
// optional, shared_ptr or unique_ptr of these. For any other type, specialise Codec.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/data/json.h"

template <class T>
class Property;

// Turns the ids that stand in a text into the records they name.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  virtual const void* Resolve(const std::type_info& type, const Json& id, std::string_view field) = 0;
};

// How forgiving a read is.
struct ReadOptions {
  // As spreadsheet cells: numbers and flags may be texts, a text any value, a list a single value;
  // a fraction is rounded for an integer.
  bool lenient = false;
  // As older save files: a Property may be its bare value; one that does not parse reads as zero.
  bool bareProperties = false;
  // Needed by `const Record*` fields.
  ReferenceResolver* references = nullptr;
  // With it, as for save files, a field that does not read keeps its value, its problem is added here and
  // the fields after it are still read.
  std::vector<std::string>* unreadFields = nullptr;
};

// Where a read has got to. Codecs hand it on to whatever they contain.
struct ReadContext {
  const ReadOptions& options;
  const ReadContext* parent = nullptr;
  std::string_view key;  // Empty for an item of a list.
  size_t index = 0;

  ReadContext Member(std::string_view name) const { return {options, this, name}; }
  ReadContext Item(size_t position) const { return {options, this, {}, position}; }
  // The name of the innermost field.
  std::string_view Field() const;
  // Throws DataError with the path in front of the problem.
  [[noreturn]] void Fail(std::string_view problem) const;
  // The items of a list, or the members of an object; fails for anything else.
  std::span<const Json> ItemsOf(const Json& json) const;
  std::span<const Json::Member> MembersOf(const Json& json) const;
};

// How a type is stored. A specialisation has these two members:
//   static void Read(const Json& json, T& value, const ReadContext& context);
//   static Json Write(const T& value);
template <class T>
struct Codec;

// Handed to a record's `Fields`, which calls it once for each stored field.
class Archive {
 public:
  Archive(const Json& source, const ReadContext& context);
  explicit Archive(Json& target) : _target(&target) {}

  bool IsReading() const { return _source != nullptr; }
  // Whether the text being read has that key.
  bool Has(std::string_view name) const { return _source && _source->Has(name); }

  template <class T>
  void operator()(std::string_view name, T& field) {
    Visit(name, &field, &ReadField<T>, &WriteField<T>);
  }

 private:
  using Reader = void (*)(const Json&, void*, const ReadContext&);
  using Writer = Json (*)(const void*);

  template <class T>
  static void ReadField(const Json& json, void* field, const ReadContext& context) {
    T& value = *static_cast<T*>(field);
    if (!json.IsNull()) {
      Codec<T>::Read(json, value, context);
    } else if constexpr (requires { value.reset(); }) {
      value.reset();
    }
  }
  template <class T>
  static Json WriteField(const void* field) {
    return Codec<T>::Write(*static_cast<const T*>(field));
  }
  void Visit(std::string_view name, void* field, Reader read, Writer write);

  const Json* _source = nullptr;
  const ReadContext* _context = nullptr;
  Json* _target = nullptr;
};

template <class T>
concept Record = requires(T& record, Archive& archive) { record.Fields(archive); };

namespace records {

template <class T>
void Read(const Json& json, T& value, const ReadOptions& options = {}) {
  Codec<T>::Read(json, value, ReadContext{options});
}

template <class T>
Json Write(const T& value) {
  return Codec<T>::Write(value);
}

// The class name in an object's "$type" tag, which counts only as the first key; else empty.
std::string_view TypeTagOf(const Json& json);
// An object that holds just the tag of that class.
Json TaggedObject(std::string_view className);

}  // namespace records

// The classes that may stand behind a pointer to Base, by the name in their "$type" tag. Base has a
// virtual `Fields` and offers the list:
//   const RecordTypes<Cycle>& Cycle::Subtypes() {  // static
//     static const auto types = RecordTypes<Cycle>().Add<RegularCycle>("RegularCycle").Add<...>(...);
//     return types;
//   }
template <class Base>
class RecordTypes {
 public:
  template <class T>
  RecordTypes& Add(std::string_view name) {
    _entries.push_back({std::string(name), &typeid(T), []() -> Base* { return new T(); }});
    return *this;
  }

  // Null for an unknown name.
  std::unique_ptr<Base> Create(std::string_view name) const {
    for (const Entry& entry : _entries) {
      if (entry.name == name) return std::unique_ptr<Base>(entry.create());
    }
    return nullptr;
  }

  // Empty for a class that is not listed.
  std::string_view NameOf(const Base& record) const {
    for (const Entry& entry : _entries) {
      if (*entry.type == typeid(record)) return entry.name;
    }
    return {};
  }

 private:
  struct Entry {
    std::string name;
    const std::type_info* type;
    Base* (*create)();
  };
  std::vector<Entry> _entries;
};

// The types whose codecs are compiled once, in archive.cpp.
template <class T, class... Candidates>
concept OneOf = (std::same_as<T, Candidates> || ...);
template <class T>
concept BasicField = OneOf<T, bool, int, unsigned, int64_t, uint64_t, long long, float, double, std::string,
                           Json, Vec2, Vec3, Vec4, Vec2Int, Vec3Int, Quat, Color, Rect, Bounds>;

template <class T>
struct BasicCodec {
  static void Read(const Json& json, T& value, const ReadContext& context);
  static Json Write(const T& value);
};

template <BasicField T>
struct Codec<T> : BasicCodec<T> {};

template <class T>
  requires std::is_enum_v<T>
struct Codec<T> {
  static void Read(const Json& json, T& value, const ReadContext& context) {
    int number = 0;
    Codec<int>::Read(json, number, context);
    value = static_cast<T>(number);
  }
  static Json Write(T value) { return static_cast<int>(value); }
};

template <Record T>
struct Codec<T> {
  static void Read(const Json& json, T& record, const ReadContext& context) {
    Archive archive(json, context);
    record.Fields(archive);
  }
  static Json Write(const T& record, Json object = Json::Object()) {
    Archive archive(object);
    const_cast<T&>(record).Fields(archive);  // A writing archive only looks at the fields.
    return object;
  }
};

template <class T>
struct Codec<Property<T>> {
  static void Read(const Json& json, Property<T>& property, const ReadContext& context) {
    T value = property.Value();
    if (context.options.bareProperties && !json.IsObject()) {
      value = ReadBare(json);
    } else {
      Archive(json, context)("value", value);
    }
    property.SetValue(std::move(value));
  }
  static Json Write(const Property<T>& property) {
    return Json::Object({{"value", Codec<T>::Write(property.Value())}});
  }

 private:
  static T ReadBare(const Json& json) {
    T value{};
    try {
      records::Read(json, value, {.lenient = true});
    } catch (const DataError&) {
      return T{};
    }
    return value;
  }
};

// Lists of any kind are arrays.
template <class List>
struct ListCodec {
  using Item = typename List::value_type;

  static void Read(const Json& json, List& list, const ReadContext& context) {
    List items;
    size_t index = 0;
    for (const Json& element : context.ItemsOf(json)) {
      Item item{};
      Codec<Item>::Read(element, item, context.Item(index++));
      items.insert(items.end(), std::move(item));
    }
    list = std::move(items);
  }
  static Json Write(const List& list) {
    Json array = Json::Array();
    for (const Item& item : list) array.Add(Codec<Item>::Write(item));
    return array;
  }
};

template <class T>
struct Codec<std::vector<T>> : ListCodec<std::vector<T>> {};

template <class T>
struct Codec<std::set<T>> : ListCodec<std::set<T>> {};

template <class T, size_t N>
struct Codec<std::array<T, N>> : ListCodec<std::array<T, N>> {
  static void Read(const Json& json, std::array<T, N>& array, const ReadContext& context) {
    auto items = context.ItemsOf(json);
    if (items.size() != N) context.Fail("expected " + std::to_string(N) + " items");
    for (size_t i = 0; i < N; ++i) Codec<T>::Read(items[i], array[i], context.Item(i));
  }
};

// A map is an object; its keys are texts, integers or enums.
template <class Key, class T, class Order>
struct Codec<std::map<Key, T, Order>> {
  static void Read(const Json& json, std::map<Key, T, Order>& map, const ReadContext& context) {
    std::map<Key, T, Order> entries;
    const ReadOptions keyOptions{.lenient = true};
    for (const auto& [name, element] : context.MembersOf(json)) {
      Key key{};
      Codec<Key>::Read(Json(name), key, ReadContext{keyOptions, &context, name});
      Codec<T>::Read(element, entries[key], context.Member(name));
    }
    map = std::move(entries);
  }
  static Json Write(const std::map<Key, T, Order>& map) {
    Json object = Json::Object();
    for (const auto& [key, value] : map) object.Set(Codec<Key>::Write(key).ToText(), Codec<T>::Write(value));
    return object;
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static void Read(const Json& json, std::optional<T>& value, const ReadContext& context) {
    if (json.IsNull()) return value.reset();
    if (!value) value.emplace();
    Codec<T>::Read(json, *value, context);
  }
  static Json Write(const std::optional<T>& value) { return value ? Codec<T>::Write(*value) : Json(); }
};

// An owning pointer fills the record it already holds, or makes one: of the tagged class if the
// record has `Subtypes`.
template <class Pointer>
struct OwnerCodec {
  using T = typename Pointer::element_type;
  static constexpr bool kTagged = requires { T::Subtypes(); };

  static void Read(const Json& json, Pointer& pointer, const ReadContext& context) {
    if (json.IsNull()) return pointer.reset();
    if constexpr (kTagged) {
      if (auto tag = records::TypeTagOf(json); !tag.empty()) pointer = CreateTagged(tag, context);
    }
    if (!pointer) {
      if constexpr (std::is_default_constructible_v<T>) {
        pointer.reset(new T());
      } else {
        context.Fail("expected an object whose first key is \"$type\"");
      }
    }
    Codec<T>::Read(json, *pointer, context);
  }
  static Json Write(const Pointer& pointer) {
    if (!pointer) return {};
    const T& record = *pointer;
    if constexpr (kTagged) {
      if (typeid(record) != typeid(T)) {
        return Codec<T>::Write(record, records::TaggedObject(T::Subtypes().NameOf(record)));
      }
    }
    return Codec<T>::Write(record);
  }

 private:
  static Pointer CreateTagged(std::string_view tag, const ReadContext& context) {
    auto created = T::Subtypes().Create(tag);
    if (!dynamic_cast<T*>(created.get())) context.Fail("the type " + std::string(tag) + " cannot stand here");
    return Pointer(dynamic_cast<T*>(created.release()));
  }
};

template <class T>
struct Codec<std::shared_ptr<T>> : OwnerCodec<std::shared_ptr<T>> {};

template <class T>
struct Codec<std::unique_ptr<T>> : OwnerCodec<std::unique_ptr<T>> {};

// A plain pointer refers to a record kept elsewhere, and is stored as that record's `Id()`.
template <Record T>
struct Codec<const T*> {
  static void Read(const Json& json, const T*& record, const ReadContext& context) {
    if (!context.options.references) context.Fail("a reference cannot stand here");
    record = static_cast<const T*>(context.options.references->Resolve(typeid(T), json, context.Field()));
  }
  static Json Write(const T* record) { return record ? Json(record->Id()) : Json(); }
};
