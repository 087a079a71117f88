#include "core/config/remote_config_model.h"

#include "engine/base/logging.h"
#include "engine/data/archive.h"
#include "engine/system/files.h"

namespace Halvex::Data::Remote::Config::Model {

namespace {

const std::string kAdminDataAsset = "RemoteConfigModel/ConfigAdminData.json";
const std::string LocalAssetPath = "RemoteConfigModel/Data/";

// A sheet that is not shipped is left out, and loading then tells which. The disk thread makes the copy, and
// `failed` hears why it could not, if it could not.
void CopyToCache(const std::string& sheet, const files::Path& cached,
                 std::function<void(const std::string&)> failed) {
  const std::optional<std::string> bytes = files::ReadAsset(LocalAssetPath + sheet);
  if (!bytes || files::TryRead(cached) == bytes) return;
  // A copy that a crash leaves empty does not load, and the shipped sheets are read and copied again.
  files::WriteCopy(cached, *bytes, [failed = std::move(failed)](const std::optional<std::string>& failure) {
    if (failure) failed(*failure);
  });
}

}  // namespace

void ConfigSheet::Fields(Archive& archive) {
  archive("ID", ID);
  archive("LoadByDefault", LoadByDefault);
}

std::vector<std::string> ConfigAdminData::GetDefaultSheets() const {
  std::vector<std::string> ids;
  for (const ConfigSheet& sheet : Sheets) {
    if (sheet.LoadByDefault) ids.push_back(sheet.ID);
  }
  return ids;
}

std::filesystem::path ConfigAdminData::GetCachedPath() const {
  return files::DataPath("RemoteConfigModel/Cache") / std::to_string(Version);
}

void ConfigAdminData::Fields(Archive& archive) {
  archive("Debug_UseLocalConfigModel", Debug_UseLocalConfigModel);
  archive("Sheets", Sheets);
  archive("Version", Version);
}

void RemoteConfigModel::Init(const std::function<void()>& onComplete,
                             const std::vector<std::string>& sheetsToLoad) {
  if (ShowError(LoadAdminData(), kAdminDataAsset)) return;
  std::vector<std::string> sheets = _adminData.GetDefaultSheets();
  sheets.insert(sheets.end(), sheetsToLoad.begin(), sheetsToLoad.end());
  for (std::string& sheet : sheets) sheet += ".json";

  UpdateData(sheets);
  _initialised = LoadTheModel(sheets);
  if (!_initialised && ReadAnyFromCache(sheets)) {
    // A cached copy that does not load (damaged, or one sheet naming what another lacks) must not stop every
    // start: the shipped sheets are read instead, and their copies replace the cache.
    logging::Error("The cached sheets do not load, so the shipped ones are read and cached again: {}",
                   _failure);
    _sheetsToCopy = sheets;
    _failure.clear();
    _initialised = LoadTheModel(sheets);
  }
  if (_initialised && onComplete) onComplete();
}

bool RemoteConfigModel::CopyNextSheet() {
  if (_sheetsToCopy.empty()) return false;
  const std::string sheet = _sheetsToCopy.front();
  _sheetsToCopy.erase(_sheetsToCopy.begin());
  CopyToCache(sheet, _adminData.GetCachedPath() / sheet,
              [model = std::weak_ptr(_alive), this, sheet](const std::string& failure) {
                // A disk that cannot take this copy takes none of the rest either; they are read as shipped
                // until a start that can copy them.
                logging::Warning(
                    "{} and the sheets after it are read as shipped, as the cache has no copy of them: {}",
                    sheet, failure);
                if (!model.expired()) _sheetsToCopy.clear();
              });
  return !_sheetsToCopy.empty();
}

std::string RemoteConfigModel::LoadAdminData() {
  const std::optional<std::string> text = files::ReadAsset(kAdminDataAsset);
  if (!text) return "the list of sheets is missing";
  try {
    records::Read(Json::Parse(*text), _adminData);
    return {};
  } catch (const DataError& error) {
    return error.what();
  }
}

// Lists the sheets that the cache lacks (all of them when the local model is forced); they are read as
// shipped and copied in one a frame, so that a first start does not spend its frame on copies.
void RemoteConfigModel::UpdateData(const std::vector<std::string>& sheets) {
  _sheetsToCopy.clear();
  for (const std::string& sheet : sheets) {
    if (_adminData.Debug_UseLocalConfigModel || !files::Exists(_adminData.GetCachedPath() / sheet))
      _sheetsToCopy.push_back(sheet);
  }
}

bool RemoteConfigModel::ReadAnyFromCache(const std::vector<std::string>& sheets) const {
  return std::ranges::any_of(sheets, [this](const std::string& sheet) {
    return std::ranges::find(_sheetsToCopy, sheet) == _sheetsToCopy.end();
  });
}

// The cached copy, or else the shipped sheet, which a copy is to replace. A full disk or a folder that cannot
// be written must not keep the game from starting.
std::string RemoteConfigModel::ReadSheet(const std::string& sheet) {
  const bool copyPending = std::ranges::find(_sheetsToCopy, sheet) != _sheetsToCopy.end();
  if (!copyPending) {
    if (std::optional<std::string> cached = files::TryRead(_adminData.GetCachedPath() / sheet))
      return *cached;
  }
  return files::ReadAsset(LocalAssetPath + sheet).value_or("");
}

bool RemoteConfigModel::LoadTheModel(const std::vector<std::string>& sheets) {
  _processor.InitConfigModelData();
  for (const std::string& sheet : sheets) {
    const std::string text = ReadSheet(sheet);
    if (ShowError(_processor.ProcessConfigModelData(text, sheet), LocalAssetPath + sheet)) return false;
  }
  const std::string error = _processor.ValidateModelReferences();
  return !ShowError(error, LocalAssetPath + _processor.FailedFile());
}

bool RemoteConfigModel::ShowError(const std::string& error, const std::string& asset) {
  if (error.empty()) return false;
  logging::Warning("{}", error);
  _failure = fmt::format("cannot load {}: {}", asset, error);
  return true;
}

}  // namespace Halvex::Data::Remote::Config::Model
