#include "core/tools/ui_fb_utils.h"

#include "engine/system/files.h"

void UiFBUtils::SaveTextureAsPNG(const Texture& texture) {
  // A copy of the picture, which can be fetched again: nothing waits for the disk to hold it.
  files::WriteLater(files::DataPath(kFBAvatar), texture.ReadPixels().EncodePng());
}

Texture UiFBUtils::LoadFBTexture() {
  const files::Path path = files::DataPath(kFBAvatar);
  if (!files::Exists(path)) return {};
  std::optional<Bitmap> picture = Bitmap::DecodePng(files::Read(path));
  return picture ? Texture(std::move(*picture)) : Texture();
}

void UiFBUtils::RemoveFBUserImage() { files::Remove(files::DataPath(kFBAvatar)); }

std::string UiFBUtils::UpdateFBUserImage(const std::function<void()>& /*callback*/) {
  return fmt::format(kFBAvatarQuery, kTextureSize, kTextureSize);
}
