#pragma once

#include <string>

// The publisher's cloud save.
// Switched off: the upload of the save files, and writing a downloaded collection back.
class DataUploadDownloadNew {
 public:
  // Says that the player is known already, so no download is to be waited for.
  static void MarkLoaded() {}
  static void DownloadAllDataToLoacal(const std::string& /*json*/, bool /*isTest*/) {}
};
