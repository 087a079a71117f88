#include "core/config/remote_config_model.h"

#include "engine/base/logging.h"
#include "engine/data/archive.h"
#include "engine/system/files.h"

namespace Halvex::Data::Remote::Config::Model {

namespace {

const std::string kAdminDataAsset = "RemoteConfigModel/ConfigAdminData.json";
const std::string LocalAssetPath = "RemoteConfigModel/Data/";

// A sheet that is not shipped is left out, and loading then tells which. Why a copy failed, if it did.
std::optional<std::string> CopyToCache(const std::string& sheet, const files::Path& cached) {
  const std::optional<std::string> bytes = files::ReadAsset(LocalAssetPath + sheet);
  if (!bytes || files::TryRead(cached) == bytes) return std::nullopt;
  try {
    files::Write(cached, *bytes);
    return std::nullopt;
  } catch (const FileError& error) {
    return error.what();
  }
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
  if (_initialised && onComplete) onComplete();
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

void RemoteConfigModel::UpdateData(const std::vector<std::string>& sheets) {
  for (const std::string& sheet : sheets) {
    const files::Path cached = _adminData.GetCachedPath() / sheet;
    if (!_adminData.Debug_UseLocalConfigModel && files::Exists(cached)) continue;
    if (std::optional<std::string> failure = CopyToCache(sheet, cached); failure && _copyFailure.empty())
      _copyFailure = std::move(*failure);
  }
}

// The cached copy, or else the shipped sheet: a full disk or a folder that cannot be written must not keep
// the game from starting.
std::string RemoteConfigModel::ReadSheet(const std::string& sheet) {
  if (std::optional<std::string> cached = files::TryRead(_adminData.GetCachedPath() / sheet)) return *cached;
  std::optional<std::string> shipped = files::ReadAsset(LocalAssetPath + sheet);
  if (shipped && !std::exchange(_toldOfShippedSheets, true)) {
    logging::Warning("{} and the sheets after it are read as shipped, as the cache has no copy of them{}",
                     sheet, _copyFailure.empty() ? "" : ": " + _copyFailure);
  }
  return shipped.value_or("");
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
