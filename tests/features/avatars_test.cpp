/*
 * Requests avatars through a fake HTTP handler that counts calls and answers with the status a
 * test sets, to check when a picture is downloaded and which atlas face replaces it.
 */
#include "desktop/recorded_game_test.h"
#include "engine/system/http.h"
#include "features/avatars/avatar_helper.h"

namespace {

using _Game::Features::WeeklyRace::AvatarHelper;

class Avatars : public RecordedGameTest {
 protected:
  void SetUp() override {
    Boot();
    http::Use([this](const HttpRequest&) {
      ++downloads;
      // The body is a valid picture even with a 404, so the fallback then follows from the status
      // alone.
      return HttpResponse{.status = status, .body = Bitmap(4, 4).EncodePng()};
    });
  }

  static Task<Sprite> Request(std::string url, std::string avatarId = "", std::string userId = "abc") {
    return AvatarHelper::GetPlayerAvatarFromData({.avatarId = avatarId, .avatarUrl = url, .userId = userId},
                                                 AvatarHelper::kAvatarsAtlas, false);
  }
  Sprite Await(Task<Sprite> request) {
    RunUntil([&] { return request.IsDone(); });
    return request.Result();
  }

  int downloads = 0;
  int status = 200;
};

TEST_F(Avatars, FallsBackThroughTheAtlasToTheUsersOwnFace) {
  EXPECT_EQ(Await(Request("avatarFace3", "avatarFace4")).Key(), "avatars/avatarFace3");
  EXPECT_EQ(Await(Request("", "avatarFace4")).Key(), "avatars/avatarFace4");
  EXPECT_EQ(Await(Request("", "", "")).Key(), "avatars/avatarFace1");
  // None of these is downloaded or taken as an atlas name: each ends at the face for user abc.
  for (const char* url : {"https://host/a.png", "file:///etc/passwd#http:", "../icons/coin"}) {
    EXPECT_EQ(Await(Request(url)).Key(), "avatars/avatarFace25") << url;
  }
  EXPECT_EQ(downloads, 0);
}

TEST_F(Avatars, ADownloadIsSharedKeptAndRetriedAfterAFailure) {
  status = 404;
  EXPECT_EQ(Await(Request("http://host/a.png")).Key(), "avatars/avatarFace25");

  status = 200;
  const Task<Sprite> first = Request("http://host/a.png");
  const Sprite picture = Await(Request("http://host/a.png"));
  EXPECT_EQ(picture.Size(), Vec2(4));
  // Not awaited itself: it is done because it shares the second request's download.
  EXPECT_EQ(first.Result(), picture);
  EXPECT_EQ(Await(Request("http://host/a.png")), picture);
  // One for the 404, which is not kept, and one for the three requests after it.
  EXPECT_EQ(downloads, 2);
}

}  // namespace
