#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/net/web_request.h"
#include "engine/ui/sprite.h"

namespace Jorvu {

// A download for a routine to wait for:
//
//   Download download = RequestUtil::ByteAsync(url);
//   co_yield download.Completion();
//   const std::string& bytes = download.Result();
//
// Dropping it cancels it.
class Download {
 public:
  // With a token it is cancelled too when the token's object, if it has one, is destroyed.
  Download(const engine::HttpRequest& request, std::optional<engine::Lifeline> token);

  engine::Wait Completion() const;
  // Throws std::runtime_error when it failed, which has been reported to analytics, or was
  // cancelled.
  const std::string& Result() const;

 private:
  struct State;
  std::shared_ptr<State> state;
};

// Downloads, and a cache of them in the data folder that never expires. Each callback is called
// once, with nothing or false for a failure.
namespace RequestUtil {

using TextCallback = engine::Callback<const std::optional<std::string>&>;

// The folder (by default the data folder) and the MD5 of the address.
std::string GetCacheFilepath(const std::string& url, const std::string& path = {});
bool IsCached(const std::string& url);
bool IsCachedFile(const std::string& filename);

// From the local file that the address names, or else from the cache file, or else from the network
// into the cache file. An empty cache path caches nothing.
void Text(const std::string& url, const std::string& cacheFilepath, TextCallback callback);
void Text(const std::string& url, TextCallback callback);
void TextWithoutCache(const std::string& url, TextCallback callback);
// The same for a picture, which the widget then shows.
void Texture(const std::string& url, const std::string& cacheFilepath,
             engine::TextureWidget& uiTexture, engine::Callback<bool> callback);
void Texture(const std::string& url, engine::TextureWidget& uiTexture,
             engine::Callback<bool> callback);
void Byte(const std::string& url, TextCallback callback);

// With a form these are a POST.
Download ByteAsync(const std::string& url, const std::optional<engine::WebForm>& form = {});
Download ByteAsync(const std::string& url, engine::Lifeline token,
                   const std::optional<engine::WebForm>& form = {});

}  // namespace RequestUtil

}  // namespace Jorvu
