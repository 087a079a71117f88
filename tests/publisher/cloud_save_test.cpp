/*
 * Checks how archives are unpacked and how save files travel to and from the server. A file's text
 * is packed into an archive, base64-encoded and encrypted for the item list; a download undoes
 * this and writes the text encrypted into the data folder. Downloads are fed in as ready-made
 * replies, and uploads are observed as recorded platform calls that the tests answer themselves.
 */
#include <gmock/gmock.h>

#include "engine/data/encoding.h"
#include "engine/system/files.h"
#include "publisher/boot/data_upload_download_new.h"
#include "publisher/boot/net_serve.h"
#include "publisher/publisher_test.h"
#include "publisher/utils/zip_utils.h"

namespace {

using ZipUtilities = EngineTest;

// Notes what the extraction asked and was told.
struct NotingCallback : ZipHelper::UnzipCallback {
  // Returning false skips this one entry, and the extraction goes on with the rest.
  bool OnPreUnzip(const zips::Entry& entry) override { return entry.name != "skipped.txt"; }
  void OnPostUnzip(const zips::Entry& entry) override { written.push_back(entry.name); }
  void OnFinished(bool success) override { finished.push_back(success); }
  std::vector<std::string> written;
  std::vector<bool> finished;
};

TEST_F(ZipUtilities, APackedTextIsTheFirstEntry) {
  std::string text;
  // Of the two entries only the first is returned, whatever its name.
  EXPECT_TRUE(
      DataCompress::UnzipText(base64::Encode(zips::Pack({{"a", "第一 one"}, {"b", "second"}})), text));
  EXPECT_EQ(text, "第一 one");
  // The two failures differ: bytes that aren't an archive give false and a log line, while text
  // that isn't base64 throws.
  EXPECT_FALSE(DataCompress::UnzipData("not an archive", text));
  EXPECT_TRUE(Logged("[UnzipData]"));
  EXPECT_THROW(DataCompress::UnzipText("not base64!", text), DataError);
}

TEST_F(ZipUtilities, AnArchiveIsExtractedInsideItsFolderOnly) {
  const std::filesystem::path folder = DataFolder() / "out";
  // Names that lead out of the folder, by ".." or an absolute path, are passed over without
  // failing the archive. The folder entry "ui/" isn't reported as written.
  const std::string archive = zips::Pack({{"skipped.txt", "no"},
                                          {"../escaped.txt", "no"},
                                          {"/tmp/absolute.txt", "no"},
                                          {"ui/", ""},
                                          {"ui/panel.txt", "panel"},
                                          {"top.txt", "top"}});
  NotingCallback callback;
  EXPECT_TRUE(ZipHelper::UnzipFile(archive, folder, {}, &callback));
  EXPECT_THAT(callback.written, testing::ElementsAre("ui/panel.txt", "top.txt"));
  EXPECT_THAT(callback.finished, testing::ElementsAre(true));
  EXPECT_EQ(files::Read(folder / "ui/panel.txt"), "panel");
  EXPECT_FALSE(files::Exists(folder / "skipped.txt"));
  EXPECT_FALSE(files::Exists(DataFolder() / "escaped.txt"));

  // A failed extraction still calls OnFinished, so a caller waiting for the end is told in either
  // case.
  EXPECT_FALSE(ZipHelper::UnzipFile("", folder, {}, &callback));
  EXPECT_THAT(callback.finished, testing::ElementsAre(true, false));
}

class CloudSave : public PublisherTest {
 protected:
  // The singleton returned by Save is used by every test here, so the publisher is booted first.
  CloudSave() { Boot(); }

  DataUploadDownloadNew& Save() { return DataUploadDownloadNew::This(); }

  // An item list's entry for a file of that text.
  std::string Entry(const std::string& text) {
    // The order matters: the download decrypts, decodes base64 and then unpacks, so an entry has
    // to be built in reverse.
    return Save().AESEncryption_str(base64::Encode(zips::Pack({{"save", text}})));
  }
  std::string Reply(const Json& items) {
    const Json player = Json::Object({{"loginId", "guest-s3cret"}, {"itemList", items}});
    return Json::Object({{"body", Json::Object({{"player", player}})}}).Dump();
  }
  std::string Local(const std::string& name) {
    // Files on disk are encrypted too. The key and iv are read from the publisher's own asset, so
    // the tests follow any change to it.
    return aes::DecryptCbc(files::Read(DataFolder() / name), CipherKey("key"), CipherKey("iv"));
  }
  static std::string CipherKey(const char* name) {
    return Json::Parse(*files::ReadAsset("publisher/CloudSave.json"))[name].ToText();
  }
};

TEST_F(CloudSave, ADownloadReplacesEachFileAndKeepsTheFormerOne) {
  files::Write(DataFolder() / "player.json", "old");
  const std::string unicode = R"({"name":"小镇 ✓"})";
  Save().DownloadAllDataToLoacal(
      Reply(Json::Object({{"player.json", Entry(unicode)}, {"city.json", Entry("{}")}})), false);
  EXPECT_EQ(Local("player.json"), unicode);  // every character kept, none made "?"
  // The former file is kept as it was under ".bac", and the ".temp" used on the way must be gone.
  EXPECT_EQ(files::Read(DataFolder() / "player.json.bac"), "old");
  EXPECT_EQ(Local("city.json"), "{}");
  EXPECT_FALSE(files::Exists(DataFolder() / "player.json.temp"));
  EXPECT_TRUE(Json::Parse(files::Read(DataFolder() / "AllData")).Has("city.json"));
  EXPECT_FALSE(Logged("guest-s3cret"));
}

TEST_F(CloudSave, AHostileListWritesNothingOutsideThePlayersFolderNorOverABrokenEntry) {
  files::Write(DataFolder() / "player.json", "kept");
  const std::filesystem::path outside = DataFolder().parent_path() / "outside.json";
  // Each entry fails at a different step: a path outside the folder, text that can't be decoded,
  // decrypted text that is no archive, and a number instead of text. Only that entry is dropped,
  // and "good.json" still arrives.
  Save().DownloadAllDataToLoacal(Reply(Json::Object({{"../outside.json", Entry("evil")},
                                                     {outside.string(), Entry("evil")},
                                                     {"player.json", "not base64!"},
                                                     {"broken.json", Save().AESEncryption_str("no archive")},
                                                     {"number.json", 7},
                                                     {"good.json", Entry("good")}})),
                                 false);
  EXPECT_FALSE(files::Exists(outside));
  // The existing file is replaced only after the new content has been unpacked, so a broken entry
  // leaves it untouched.
  EXPECT_EQ(files::Read(DataFolder() / "player.json"), "kept");
  EXPECT_FALSE(files::Exists(DataFolder() / "player.json.temp"));
  EXPECT_FALSE(files::Exists(DataFolder() / "broken.json.temp"));
  EXPECT_TRUE(Logged("Couldn't encrypt save in"));
  EXPECT_EQ(Local("good.json"), "good");
}

TEST_F(CloudSave, AnEmptyOrMissingListWritesNothing) {
  Save().DownloadAllDataToLoacal(Reply(Json::Object({{"player.json", Entry("first")}})), false);
  const std::string allData = files::Read(DataFolder() / "AllData");
  // An empty list, a missing player and an array instead of an object are all refused before
  // AllData is rewritten.
  for (const std::string& reply :
       {Reply(Json::Object()), std::string(R"({"body":{}})"), Reply(Json::Array())}) {
    Save().DownloadAllDataToLoacal(reply, false);
  }
  EXPECT_EQ(files::Read(DataFolder() / "AllData"), allData);
  EXPECT_EQ(Local("player.json"), "first");
  EXPECT_TRUE(Logged("DownloadDataToLoacal error:"));
}

TEST_F(CloudSave, UploadsAreDroppedForTwoSecondsAndAFailingOneIsTriedSixTimes) {
  NetServe::GetState().loginId = "guest-s3cret";
  Save().AllDataUploading(R"({"a":"1"})");
  RunSeconds(1);
  // One second after the first upload this falls within the two-second pause, so it is dropped and
  // not queued. The one recorded call carries the first text.
  Save().AllDataUploading(R"({"a":"2"})");
  RunFrames(2);
  ASSERT_EQ(Calls("gameSystemReport").size(), 1u);
  EXPECT_EQ(Calls("gameSystemReport")[0].at(3).AsText(), R"({"a":"1"})");
  // Each refusal causes another try until six have been sent, counting the first. The sixth and
  // seventh answers bring no more.
  for (int answer = 0; answer < 7; ++answer) {
    scenes::SendMessage("CoreManager", "ReportUserDataCallBack", "report#false#{}");
  }
  EXPECT_EQ(Calls("gameSystemReport").size(), 6u);
  // This makes 2.5 s since the first upload, so the pause is over and the next one goes out as the
  // seventh call.
  RunSeconds(1.5);
  Save().AllDataUploading(R"({"a":"3"})");
  EXPECT_EQ(Calls("gameSystemReport").size(), 7u);
}

}  // namespace
