/*
 * Parses each file's JSON array of sheets into typed records, then fills in the references between
 * them in a second pass over the same rows. ProcessConfigModelData must have run for every file
 * before ValidateModelReferences, because a reference may point to a sheet that comes later. Both
 * passes read through ReadRow and differ only in the resolver they give it. Inner steps throw
 * DataError, which the two public steps turn into text.
 */
#include "core/config/model_processor.h"

#include <fmt/format.h>

#include "core/logging/log.h"
#include "engine/data/archive.h"

namespace Halvex::Data::Remote::Config::Model {

namespace ConfigModelConstants {

constexpr std::string_view CommentSymbol = "#";
constexpr std::string_view IdKey = "id";
constexpr std::string_view NameKey = "name";
constexpr std::string_view StructureKey = "structure";
constexpr std::string_view ItemsKey = "items";

}  // namespace ConfigModelConstants

using namespace ConfigModelConstants;

namespace {

// The first pass leaves every reference empty.
class NoReferences final : public ReferenceResolver {
  const void* Resolve(const std::type_info&, const Json&, std::string_view) override { return nullptr; }
};

void ReadRow(const Json& row, IConfigModel& record, ReferenceResolver& references) {
  records::Read(row, record, {.lenient = true, .references = &references});
}

// Only DataError becomes text; any other exception passes through to the caller.
std::string ErrorOf(const std::function<void()>& step) {
  try {
    step();
    return {};
  } catch (const DataError& error) {
    return error.what();
  }
}

}  // namespace

// The records of one sheet, and the rows they were read from, which the second pass reads again.
struct ModelProcessor::Sheet {
  std::string name;
  std::string file;
  // Points to a typeid result, which lasts as long as the program.
  const std::type_info* recordClass;
  ConfigTable table;
  // The record pointers survive a move of the sheet, as the table holds its records through
  // unique_ptr. The vector is empty again once the references are resolved.
  std::vector<std::pair<IConfigModel*, Json>> rows;
};

// Looks up the references of one record.
class ModelProcessor::References final : public ReferenceResolver {
 public:
  References(const ModelProcessor& model, const Sheet& sheet, const IConfigModel& holder)
      : _model(model), _sheet(sheet), _holder(holder) {}

  const void* Resolve(const std::type_info& type, const Json& id, std::string_view field) override {
    // Record classes derive from IConfigModel alone, so the two share their address.
    if (const IConfigModel* record = _model.GetConfigModelObject(type, id.ToText())) return record;
    FDebug::debug::LogError("ReferenceError", FDebug::debug::Color::black);
    throw DataError(fmt::format("Missing reference \"{}\" in Sheet: {} Column: {} Entry: {}", id.ToText(),
                                _sheet.name, field, _holder.id));
  }

 private:
  const ModelProcessor& _model;
  const Sheet& _sheet;
  const IConfigModel& _holder;
};

// Defined here because the vector of sheets needs Sheet to be a complete type.
ModelProcessor::ModelProcessor() = default;
ModelProcessor::~ModelProcessor() = default;

// The sheets own their records, so pointers obtained before this call are no longer valid after
// it.
void ModelProcessor::InitConfigModelData() { _sheets.clear(); }

std::string ModelProcessor::ProcessConfigModelData(std::string_view text, const std::string& fileName) {
  // Set before any check, so that FailedFile() names this file even when its text is empty.
  _currentFile = fileName;
  if (text.empty()) return "No data to process";
  return ErrorOf([&] {
    const Json sheets = Json::Parse(text);
    if (!sheets.IsArray()) throw DataError("Data to process empty or invalid");
    // Sheets are stored one by one: if the third fails, the first two of the file stay.
    for (const Json& sheet : sheets.Items()) ProcessSheet(sheet);
  });
}

void ModelProcessor::ProcessSheet(const Json& sheet) {
  if (!sheet.IsObject()) throw DataError("ConfigModelItem is not Dictionary<string, object>");
  if (!sheet.Has(NameKey) || !sheet.Has(StructureKey) || !sheet.Has(ItemsKey)) {
    throw DataError("ConfigModelItemDictionary does not contain name, structure or items");
  }
  const Json& name = sheet[NameKey];
  if (!name.IsString() || name.AsString().empty()) throw DataError("ConfigModelItemName is null or empty");
  if (!sheet[ItemsKey].IsArray() || !sheet[StructureKey].IsObject()) {
    throw DataError("ConfigModelItemDictionary structure or items are not right type");
  }
  ProcessConfigModelItem(name.AsString(), sheet[ItemsKey]);
}

void ModelProcessor::ProcessConfigModelItem(const std::string& name, const Json& rows) {
  // The sample serves only to show that the class exists and to give its dynamic type, which
  // typeid reads through the reference.
  const std::unique_ptr<IConfigModel> sample = RecordClasses().Create(name);
  if (!sample) throw DataError("Halvex.Data.Remote.Config.Model.RCM_" + name + " class is missing");
  const IConfigModel& ofTheClass = *sample;
  Sheet sheet{name, _currentFile, &typeid(ofTheClass)};

  NoReferences unresolved;
  int count = 0;
  for (const Json& row : rows.Items()) {
    const std::string id = row[IdKey].ToText();
    if (id.starts_with(CommentSymbol)) continue;
    // The number counts from zero and leaves out comment rows: after one comment and two records,
    // the next row is reported as 2.
    if (!row.IsObject()) throw DataError(fmt::format(" missing data in {}, row {}", name, count));
    ++count;

    std::unique_ptr<IConfigModel> record = RecordClasses().Create(name);
    record->id = id;
    const std::string error = ErrorOf([&] { ReadRow(row, *record, unresolved); });
    if (!error.empty()) throw DataError(fmt::format("{} in Sheet: {} Entry: {}", error, name, id));
    // A row without an id has been read by now, so its errors are still reported, but it is not
    // kept.
    if (id.empty()) continue;
    // Checked before adding, because the table's map would silently keep the first record while
    // its row list took both.
    if (sheet.table.Find(id)) throw DataError(" duplicated item " + id);
    // The raw pointer has to be taken before the next line moves the record away.
    sheet.rows.emplace_back(record.get(), row);
    sheet.table.Add(std::move(record));
  }

  // Reached only when the whole sheet was read, so a failing sheet leaves the earlier one of that
  // name untouched.
  auto earlier = std::ranges::find(_sheets, name, &Sheet::name);
  if (earlier == _sheets.end()) {
    _sheets.push_back(std::move(sheet));
  } else {
    *earlier = std::move(sheet);
  }
}

// Reads every kept row again into the record that already exists instead of a new one, so
// addresses that other records have resolved stay valid.
std::string ModelProcessor::ValidateModelReferences() {
  return ErrorOf([this] {
    for (Sheet& sheet : _sheets) {
      // Keeps FailedFile() in step with the sheet being checked.
      _currentFile = sheet.file;
      for (const auto& [record, row] : sheet.rows) {
        References references(*this, sheet, *record);
        ReadRow(row, *record, references);
      }
      // The rows have served their purpose; a further call finds nothing to do for this sheet.
      sheet.rows.clear();
    }
  });
}

const ConfigTable* ModelProcessor::GetConfigModel(const std::type_info& recordClass) const {
  for (const Sheet& sheet : _sheets) {
    if (*sheet.recordClass == recordClass) return &sheet.table;
  }
  return nullptr;
}

// Null both when the class has no sheet and when its sheet has no such id.
const IConfigModel* ModelProcessor::GetConfigModelObject(const std::type_info& recordClass,
                                                         std::string_view id) const {
  const ConfigTable* table = GetConfigModel(recordClass);
  return table ? table->Find(id) : nullptr;
}

}  // namespace Halvex::Data::Remote::Config::Model
