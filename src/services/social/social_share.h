#pragma once

#include <string>

namespace engine {
class Texture;
}

namespace Jorvu {

// A way of sharing a message with other applications. This base has nowhere to share to.
class SocialShareImpl {
 public:
  virtual ~SocialShareImpl() = default;

  virtual void Share(const engine::Texture& /*picture*/, const std::string& /*message*/,
                     const std::string& /*title*/) {}
  virtual void Share(const std::string& /*message*/, const std::string& /*title*/) {}

  // As a PNG file in the data folder; answers its full path.
  std::string WriteImage(const engine::Texture& picture, const std::string& filepath);
};

namespace SocialShare {

SocialShareImpl& impl();
void Share(const engine::Texture& picture, const std::string& message, const std::string& title);
void Share(const std::string& message, const std::string& title);

}  // namespace SocialShare

}  // namespace Jorvu
