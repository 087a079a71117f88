#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Archive;
template <class Base>
class RecordTypes;

namespace Halvex::Data::Remote::Config::Model {

// One row of a configuration sheet. The rows of sheet X are of class RCM_X, with a field for each
// column. They are handed out as const and live as long as the game, so pointers to them may be kept.
struct IConfigModel {
  std::string id;

  virtual ~IConfigModel() = default;
  const std::string& Id() const { return id; }
  // The columns other than the id.
  virtual void Fields(Archive& archive) = 0;
};

// The suffix that record ids take for the players of the A/B cohort that the id names.
struct RCM_ABTestSuffix : IConfigModel {
  std::string suffix;

  void Fields(Archive& archive) override;
};

// Every record class, by the name of its sheet.
const RecordTypes<IConfigModel>& RecordClasses();

// Lists the record classes of one folder's sheets. Each folder that owns sheets keeps one at namespace scope,
// so that every class is known before the first sheet is read, whoever starts the loader.
struct SheetRecordClasses {
  explicit SheetRecordClasses(void (*list)(RecordTypes<IConfigModel>& classes));
};

// The records of one sheet.
class ConfigTable {
 public:
  // Null if no row has that id.
  const IConfigModel* Find(std::string_view id) const {
    auto found = _byId.find(id);
    return found == _byId.end() ? nullptr : found->second;
  }

  // In the sheet's order. T is the sheet's record class.
  template <class T>
  std::vector<const T*> Rows() const {
    std::vector<const T*> rows;
    for (const auto& row : _rows) rows.push_back(static_cast<const T*>(row.get()));
    return rows;
  }

  void Add(std::unique_ptr<IConfigModel> record) {
    _byId.emplace(record->id, record.get());
    _rows.push_back(std::move(record));
  }

 private:
  std::vector<std::unique_ptr<IConfigModel>> _rows;
  std::map<std::string, const IConfigModel*, std::less<>> _byId;
};

}  // namespace Halvex::Data::Remote::Config::Model

namespace rcm = Halvex::Data::Remote::Config::Model;
