#pragma once

#include <filesystem>
#include <string>

#include "core/utils/singletons.h"
#include "engine/async/task.h"
#include "engine/data/json.h"

// The publisher's cloud save: sends a collection of save files to the publisher's server as one item
// list, and after the publisher's guest login writes a downloaded list back as local files, each through
// a temporary copy and with a backup. The last collection stays in "AllData" in the player's folder.
//
// An item list is a JSON object from save file paths to Base64 of the entry cipher's bytes of Base64 of
// a zip archive whose first entry is the file's text. A local file holds the entry cipher's bytes of
// the file's text.
class DataUploadDownloadNew : public EngineSingleton<DataUploadDownloadNew> {
 public:
  // Says that the player is known already, so no download is to be waited for.
  static void MarkLoaded() {}

  void OnCreated() override;

  // Uploads the item list unless an upload started less than two seconds ago.
  void AllDataUploading(const std::string& data);
  // Writes the item list of a guest login's reply to local files; `isTest` changes nothing.
  void DownloadAllDataToLoacal(const std::string& json, bool isTest);
  // Reports the list to the publisher's server, tried again up to five times.
  void UploadingServe(const std::string& jsonData);

  // Decodes one entry into `path` + ".temp"; false, having logged why, when it could not.
  bool PrepareSaveFile(const std::filesystem::path& path, const std::string& data);
  // Moves `path` + ".temp" into place, keeping the former file as `path` + ".bac".
  void WriteSaveFile(const std::filesystem::path& path);

  std::string AESEncryption(const std::string& text) const;
  std::string AESEncryption_str(const std::string& text) const;
  std::string AESDecryption_str(const std::string& base64) const;

  // The entry cipher: AES-256 in CBC mode with PKCS#7 padding, under a key and vector that the publisher's
  // server shares.
  struct AesCipher {
    std::string key;
    std::string iv;
  };

  AesCipher AEScryptoProvider;
  Json AllData = Json::Object();
  std::string AllDataName = "AllData";
  std::filesystem::path AllDataPath;
  bool isSaveing = false;
  float mywaitT = 2;

 private:
  Task<> Uploading(std::string data);
  void Report(std::string jsonData, int retriesLeft);
  // Where a member of the list is written, or nothing when that lies outside the player's folder.
  std::optional<std::filesystem::path> SavePath(const std::string& name) const;
};
