/*
 * Unpacks zip archives held in memory, either to one text or to a tree of files. The Base64 route
 * decodes first and then shares the plain one, which hands back the first entry's bytes.
 * Extraction to disk unpacks the whole archive before it touches the folder, then takes each entry
 * past the callback's veto and the path check. The button handler loads an archive asynchronously
 * and feeds it to that extraction, timing both together through a static start time.
 */
#include "publisher/utils/zip_utils.h"

#include "engine/base/frame.h"
#include "engine/base/logging.h"
#include "engine/data/json.h"
#include "engine/system/files.h"
#include "publisher/boot/net_serve.h"

namespace {

// The entry's place below `folder`, or nothing when its name would climb out of it.
std::optional<std::filesystem::path> InsideFolder(const std::filesystem::path& folder,
                                                  const std::string& name) {
  // Normalising first exposes hidden climbs: "a/../../b" becomes "../b" and is refused, while
  // "a/../b" becomes "b" and is kept.
  const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
  // The empty test must come first, as an empty path has no first part to read. Joining an
  // absolute path would replace `folder` instead of extending it.
  if (relative.empty() || relative.is_absolute() || relative.has_root_name() || *relative.begin() == "..") {
    return std::nullopt;
  }
  return folder / relative;
}

}  // namespace

bool DataCompress::UnzipText(std::string_view textBase64, std::string& text) {
  const std::string archive = base64::Decode(textBase64);
  return UnzipData(archive, text);
}

bool DataCompress::UnzipData(std::string_view zipData, std::string& data) {
  try {
    std::vector<zips::Entry> entries = zips::Unpack(zipData);
    if (entries.empty()) return false;
    // Assigned only once unpacking has succeeded, so on false `data` keeps its former value.
    data = std::move(entries.front().bytes);
    return true;
  } catch (const std::exception& error) {
    logging::Error("[UnzipData]: {}", error.what());
    return false;
  }
}

bool ZipHelper::UnzipFile(std::string_view bytes, const std::filesystem::path& outPath,
                          const std::string& password, UnzipCallback* callback) {
  const auto finish = [callback](bool success) {
    if (callback) callback->OnFinished(success);
    return success;
  };
  if (bytes.empty() || outPath.empty()) return finish(false);
  // Outside the try, so an unreadable archive throws to the caller before any folder is made, and
  // without a call to OnFinished.
  const std::vector<zips::Entry> entries = zips::Unpack(bytes, password);
  try {
    files::CreateFolders(outPath);
    for (const zips::Entry& entry : entries) {
      if (entry.name.empty() || (callback && !callback->OnPreUnzip(entry))) continue;
      const std::optional<std::filesystem::path> target = InsideFolder(outPath, entry.name);
      if (!target) {
        logging::Error("[UnzipFile]: skipped {}, which lies outside {}", entry.name, outPath.string());
        continue;
      }
      if (entry.name.ends_with('/')) {
        files::CreateFolders(*target);
        continue;
      }
      files::Write(*target, entry.bytes);
      if (callback) callback->OnPostUnzip(entry);
    }
  } catch (const FileError& error) {
    // Entries written before the failure stay on disk.
    logging::Error("[UnzipFile]: {}", error.what());
    return finish(false);
  }
  return finish(true);
}

void ZipTest::UnZipResult::OnFinished(bool) {
  logging::Info("UnZip Finished : {}", frame::RealTime() - ZipTest::sTime);
}

void ZipTest::OnClickUnZip() {
  logging::Info("Start UnZip");
  UnZipCB = std::make_unique<UnZipResult>();
  sTime = frame::RealTime();
  NetServe::LoadStreamingAsset("/UI.zip", [self = Ref(this)](const std::string& archive) {
    // The component may be gone by the time the load ends, and the callback object with it.
    if (!self) return;
    logging::Info("Load File Suc.");
    try {
      ZipHelper::UnzipFile(archive, files::DataPath("cache"), {}, self->UnZipCB.get());
    } catch (const DataError& error) {
      logging::Error("[UnzipFile]: {}", error.what());
    }
  });
}
