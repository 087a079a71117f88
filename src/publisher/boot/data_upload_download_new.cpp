/*
 * Carries save data both ways between the publisher's server and the player's folder. An upload
 * passes from AllDataUploading through a timed gate to Report, which repeats itself on failure. A
 * download starts in the guest login's handler, and each entry is checked by SavePath, decoded by
 * PrepareSaveFile into a temporary file and put in place by WriteSaveFile. OnCreated has to run
 * before either direction's file work, because it loads the cipher settings and sets AllDataPath.
 */
#include "publisher/boot/data_upload_download_new.h"

#include "core/logging/log.h"
#include "engine/async/waits.h"
#include "engine/data/encoding.h"
#include "engine/system/files.h"
#include "publisher/boot/net_serve.h"
#include "publisher/sdk/core_manager.h"
#include "publisher/utils/zip_utils.h"

namespace {

using FDebug::debug::LogError;

// Counts the repeats after the first attempt, so one list is sent at most six times.
constexpr int kReportRetries = 5;

// The entry cipher's key and initialisation vector, which the publisher's server shares.
Json CipherSettings() { return Json::Parse(files::ReadAsset("publisher/CloudSave.json").value_or("{}")); }

// Appends to the full file name, so "a.json" becomes "a.json.temp" in the same folder and its own
// extension stays.
std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
  return path.string() + suffix;
}

}  // namespace

void DataUploadDownloadNew::OnCreated() {
  EngineSingleton::OnCreated();
  const Json settings = CipherSettings();
  AEScryptoProvider = {.key = settings["key"].ToText(), .iv = settings["iv"].ToText()};
  AllDataPath = files::DataPath(AllDataName);
  try {
    // On a first run this creates an empty file and leaves AllData as the empty object. A file
    // that is empty or holds no JSON object has the same result below.
    if (!files::Exists(AllDataPath)) return files::Write(AllDataPath, "");
    const std::optional<Json> stored = Json::TryParse(files::Read(AllDataPath));
    if (stored && stored->IsObject()) AllData = *stored;
  } catch (const FileError& error) {
    LogError(std::string("AllData: ") + error.what());
  }
}

void DataUploadDownloadNew::AllDataUploading(const std::string& data) {
  LogError("AllDataUploading=>");
  // A list that arrives while the gate is closed is dropped, not queued.
  if (isSaveing) return;
  isSaveing = true;
  Start(Uploading(data));
}

// The list is taken by value because the coroutine outlives the caller's reference. The gate opens
// again after mywaitT seconds whatever the server answered, so repeats of a failed report may
// still be running then.
Task<> DataUploadDownloadNew::Uploading(std::string data) {
  LogError("同步数据给服务器=>");
  UploadingServe(data);
  co_await Seconds(mywaitT);
  isSaveing = false;
}

void DataUploadDownloadNew::UploadingServe(const std::string& jsonData) {
  LogError("UploadingServe=>");
  Report(jsonData, kReportRetries);
}

void DataUploadDownloadNew::Report(std::string jsonData, int retriesLeft) {
  // A separate copy is needed because the lambda moves jsonData away in the same call, and the
  // order in which arguments are evaluated is not fixed.
  const std::string list = jsonData;
  Kx::CoreManager::gameSystemReport(NetServe::GetState().loginId, 0, 0, list,
                                    [self = Ref(this), jsonData = std::move(jsonData), retriesLeft](
                                        bool success, const std::string& result) {
                                      if (success) return LogError("存储成功result：" + result);
                                      LogError("存储失败result：" + result);
                                      // Repeats at once, without a pause. The count runs 5, 4, 3,
                                      // 2, 1, 0, and a failure at 0 ends the chain.
                                      if (self && retriesLeft > 0) self->Report(jsonData, retriesLeft - 1);
                                    });
}

// Resolves ".." and links first, then compares folder by folder. With the folder /data/p, "sub/a"
// gives /data/p/sub/a and passes, while "../x" gives /data/x, which differs at "p", and is
// refused. Comparing plain text instead would let /data/p2 pass as a part of /data/p.
std::optional<std::filesystem::path> DataUploadDownloadNew::SavePath(const std::string& name) const {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::weakly_canonical(files::DataPath(), error);
  const std::filesystem::path given(name);
  const std::filesystem::path path =
      std::filesystem::weakly_canonical(given.is_absolute() ? given : files::DataPath(given), error);
  if (error || name.empty()) return std::nullopt;
  const auto [end, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  if (end != folder.end() || path == folder) return std::nullopt;
  return path;
}

void DataUploadDownloadNew::DownloadAllDataToLoacal(const std::string& json, bool) {
  // The reply carries the login id, which is as good as the player's password.
  LogError("DownloadDataToLoacal:" + Kx::MaskLoginId(json));
  const std::string jsonStr = NetServe::GetSaveJson(json);
  LogError("jsonStr:" + jsonStr);
  // An empty list "{}" has only two characters, so it is refused here as well, and AllData and the
  // local files stay as they were.
  if (jsonStr.find_first_not_of(" \t\r\n") == std::string::npos || jsonStr.size() < 3) {
    return LogError("DownloadDataToLoacal error:" + jsonStr);
  }
  LogError("保存主数据:");
  const std::optional<Json> items = Json::TryParse(jsonStr);
  if (!items || !items->IsObject()) return LogError("DownloadDataToLoacal error:" + jsonStr);
  // Replaced before the files are written, so AllData keeps the whole list, including entries that
  // are skipped or fail below.
  AllData = *items;
  for (const auto& [name, value] : AllData.Members()) {
    LogError("item.Key:" + name);
    LogError("item.Value:" + value.ToText());
    const std::optional<std::filesystem::path> path = SavePath(name);
    if (!path) {
      LogError("Skipped " + name + ", which lies outside the player's folder");
      continue;
    }
    // A file is only replaced by a copy that was written whole.
    if (value.IsString() && PrepareSaveFile(*path, value.AsString())) WriteSaveFile(*path);
  }
  try {
    files::Write(AllDataPath, AllData.Dump(2) + "\n");
  } catch (const FileError& error) {
    LogError(std::string("AllData: ") + error.what());
  }
}

bool DataUploadDownloadNew::PrepareSaveFile(const std::filesystem::path& path, const std::string& data) {
  try {
    // A place that cannot be written to fails here, before any decoding. It also means that
    // WriteSaveFile finds a file to back up, so the ".bac" of a first download is empty.
    if (!files::Exists(path)) files::Write(path, "");
  } catch (const FileError& error) {
    LogError(fmt::format("Couldn't create save file in {0}! Exception: {1}", path.string(), error.what()));
    return false;
  }
  std::string cipher;
  try {
    std::string text;
    // Undoes the layers from the outside in: Base64 and the cipher first, then the archive. The
    // text is then encrypted again without Base64, which is the form of a local file.
    if (!DataCompress::UnzipText(AESDecryption_str(data), text)) throw DataError("not a zip archive");
    LogError("解压缩成功");
    // The text's own UTF-8 bytes: taking it as ASCII would turn every other character into "?".
    cipher = AESEncryption(text);
  } catch (const std::exception& error) {
    LogError(fmt::format("Couldn't encrypt save in {0}! Exception: {1}", path.string(), error.what()));
    return false;
  }
  const std::filesystem::path temporary = WithSuffix(path, ".temp");
  try {
    files::Write(temporary, cipher);
  } catch (const FileError& error) {
    LogError(fmt::format("Couldn't write temporary save file in {0}! Exception: {1}", path.string(),
                         error.what()));
    // Clears away what a broken write may have left, so no partial copy stays beside the save.
    files::Remove(temporary);
    return false;
  }
  return true;
}

void DataUploadDownloadNew::WriteSaveFile(const std::filesystem::path& path) {
  try {
    // The former file is copied rather than moved, so the path never stands empty.
    if (files::Exists(path)) files::Copy(path, WithSuffix(path, ".bac"));
    // Comes last: if the backup copy throws, the rename is skipped and the former file stays in
    // place. The temporary file must exist, so call this only after PrepareSaveFile has returned
    // true.
    files::Rename(WithSuffix(path, ".temp"), path);
  } catch (const FileError& error) {
    LogError(fmt::format("Couldn't write save file in {0}! Exception: {1}", path.string(), error.what()));
  }
}

std::string DataUploadDownloadNew::AESEncryption(const std::string& text) const {
  return aes::EncryptCbc(text, AEScryptoProvider.key, AEScryptoProvider.iv);
}

// The text form of the cipher's bytes, which AESDecryption_str reverses.
std::string DataUploadDownloadNew::AESEncryption_str(const std::string& text) const {
  return base64::Encode(AESEncryption(text));
}

std::string DataUploadDownloadNew::AESDecryption_str(const std::string& base64Text) const {
  return aes::DecryptCbc(base64::Decode(base64Text), AEScryptoProvider.key, AEScryptoProvider.iv);
}
