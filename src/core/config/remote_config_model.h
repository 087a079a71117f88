#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/config_model.h"
#include "core/config/model_processor.h"

namespace Halvex::Data::Remote::Config::Model {

// One sheet file.
struct ConfigSheet {
  std::string ID;  // The file's name without ".json".
  bool LoadByDefault = false;

  void Fields(Archive& archive);
};

// The list of sheet files, assets/RemoteConfigModel/ConfigAdminData.json.
struct ConfigAdminData {
  bool Debug_UseLocalConfigModel = false;  // Refreshes the cache at every start, so that edits show.
  std::vector<ConfigSheet> Sheets;
  int Version = 0;

  std::vector<std::string> GetDefaultSheets() const;
  // The folder, in the player's own, that holds this version's sheets.
  std::filesystem::path GetCachedPath() const;
  void Fields(Archive& archive);
};

// The configuration records. The shipped sheets are copied to a cache and read from there.
class RemoteConfigModel {
 public:
  // Loads the default sheets and any further ones before it returns. `onComplete` runs only if all
  // of them loaded; otherwise the error is logged and Failure() tells it. A sheet that the cache has no copy
  // of yet is read as shipped, and copied later by CopyNextSheet.
  void Init(const std::function<void()>& onComplete, const std::vector<std::string>& sheetsToLoad = {});
  // Copies one of the sheets that the cache lacks, since each is a file made on the disk; false once none is
  // left to copy. A copy that fails is logged with its reason once the disk thread tells it, and ends the
  // copying for this start.
  bool CopyNextSheet();
  bool Initialised() const { return _initialised; }
  // One line with the file and what is wrong with it.
  const std::string& Failure() const { return _failure; }

  // Null if no sheet of that class was loaded.
  template <class T>
  const ConfigTable* GetConfigModel() const {
    return _processor.GetConfigModel(typeid(T));
  }
  template <class T>
  std::vector<const T*> GetAll() const {
    const ConfigTable* table = GetConfigModel<T>();
    return table ? table->Rows<T>() : std::vector<const T*>();
  }

 private:
  std::string LoadAdminData();
  void UpdateData(const std::vector<std::string>& sheets);
  std::string ReadSheet(const std::string& sheet);
  // Whether any of the sheets was read from the cache rather than as shipped.
  bool ReadAnyFromCache(const std::vector<std::string>& sheets) const;
  bool LoadTheModel(const std::vector<std::string>& sheets);
  // Reports an error in an asset, unless the text is empty; true if it did.
  bool ShowError(const std::string& error, const std::string& asset);

  ConfigAdminData _adminData;
  ModelProcessor _processor;
  bool _initialised = false;
  std::string _failure;
  std::vector<std::string> _sheetsToCopy;
  // For the copies that end after the model.
  std::shared_ptr<int> _alive = std::make_shared<int>();
};

}  // namespace Halvex::Data::Remote::Config::Model
