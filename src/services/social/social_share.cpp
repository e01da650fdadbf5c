/*
 * Passes the game's share calls to one SocialShareImpl kept for the run, and lets that object
 * write a picture to a file as PNG.
 */
#include "services/social/social_share.h"

#include "engine/base/per_run.h"
#include "engine/render/texture.h"
#include "storage/files/asset_providers.h"

namespace Jorvu {

std::string SocialShareImpl::WriteImage(const engine::Texture& picture,
                                        const std::string& filepath) {
  return StreamingAssetUtil::WriteBytes(filepath, picture.EncodePng());
}

// Both Share functions reach the same object through here, looked up by the base type.
SocialShareImpl& SocialShare::impl() { return engine::PerRun<SocialShareImpl>(); }

void SocialShare::Share(const engine::Texture& picture, const std::string& message,
                        const std::string& title) {
  impl().Share(picture, message, title);
}

void SocialShare::Share(const std::string& message, const std::string& title) {
  impl().Share(message, title);
}

}  // namespace Jorvu
