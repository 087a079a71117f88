#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/encoding.h"
#include "engine/scene/component.h"

// Texts that travel as Base64 of a zip archive: the text is the archive's first entry, in UTF-8.
class DataCompress {
 public:
  // Throws DataError when the text is not Base64; false when it holds no archive with an entry.
  static bool UnzipText(std::string_view textBase64, std::string& text);
  // False, having logged why, when the bytes are no archive or it has no entry.
  static bool UnzipData(std::string_view zipData, std::string& data);
};

// Extracts a whole archive into a folder.
class ZipHelper {
 public:
  class UnzipCallback {
   public:
    virtual ~UnzipCallback() = default;
    // False skips the entry.
    virtual bool OnPreUnzip(const zips::Entry& entry) = 0;
    virtual void OnPostUnzip(const zips::Entry& entry) = 0;
    virtual void OnFinished(bool success) = 0;
  };

  // Entry by entry, in archive order; a name that would land outside `outPath` is skipped. An archive
  // that cannot be read throws DataError; a file that cannot be written ends the extraction with false.
  static bool UnzipFile(std::string_view bytes, const std::filesystem::path& outPath,
                        const std::string& password = {}, UnzipCallback* callback = nullptr);
};

// Extracts the shipped "UI.zip" into the cache folder when its button is pressed, and logs how long it took.
class ZipTest : public Component {
 public:
  class UnZipResult : public ZipHelper::UnzipCallback {
   public:
    bool OnPreUnzip(const zips::Entry&) override { return true; }
    void OnPostUnzip(const zips::Entry&) override {}
    void OnFinished(bool success) override;
  };

  void OnClickUnZip();

  static inline double sTime = 0;
  std::unique_ptr<UnZipResult> UnZipCB;
};
