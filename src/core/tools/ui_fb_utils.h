#pragma once

#include <functional>
#include <string>

#include "engine/render/texture.h"

// The player's social-network picture, kept as a file in the player's folder.
class UiFBUtils {
 public:
  // The file's name, and the avatar name that stands for the picture.
  static constexpr const char* kFBAvatar = "FBImage1";
  static constexpr int kTextureSize = 512;
  static constexpr const char* kFBAvatarQuery = "/me/picture?type=square&height={0}&width={1}";

  // A file that cannot be written or read throws FileError.
  static void SaveTextureAsPNG(const Texture& texture);
  // Null when no picture is stored.
  static Texture LoadFBTexture();
  static void RemoveFBUserImage();
  // Answers the path of the picture request. This edition has no social login, so nothing is sent.
  static std::string UpdateFBUserImage(const std::function<void()>& callback = {});
};
