#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/config/config_model.h"

class Json;

namespace Halvex::Data::Remote::Config::Model {

// Turns the texts of sheet files into records. Records refer to each other by id, so every file is
// processed first and the references are resolved afterwards. Each step answers with its first
// error, or with an empty text.
class ModelProcessor {
 public:
  ModelProcessor();
  ~ModelProcessor();

  // Forgets every record.
  void InitConfigModelData();
  // A sheet replaces an earlier one of the same name.
  std::string ProcessConfigModelData(std::string_view text, const std::string& fileName = {});
  std::string ValidateModelReferences();
  // The file in which the last error was found.
  const std::string& FailedFile() const { return _currentFile; }

  // Null if no sheet of that record class was read.
  const ConfigTable* GetConfigModel(const std::type_info& recordClass) const;
  const IConfigModel* GetConfigModelObject(const std::type_info& recordClass, std::string_view id) const;

 private:
  struct Sheet;
  class References;

  // Both throw DataError.
  void ProcessSheet(const Json& sheet);
  void ProcessConfigModelItem(const std::string& name, const Json& rows);

  std::vector<Sheet> _sheets;
  std::string _currentFile;
};

}  // namespace Halvex::Data::Remote::Config::Model
