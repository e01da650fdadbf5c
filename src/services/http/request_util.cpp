#include "services/http/request_util.h"

#include <stdexcept>

#include "engine/base/run_config.h"
#include "engine/render/picture_worker.h"
#include "services/analytics/analytic_control.h"
#include "services/http/request_manager.h"
#include "storage/convert/convert_util.h"
#include "storage/files/asset_providers.h"

namespace Jorvu {

struct Download::State : engine::CustomWait {
  bool keepWaiting() override {
    if (!www) return false;
    if (token && *token && !**token) {
      reply.error = "The download was cancelled.";
    } else if (www->isDone()) {
      reply = std::move(www->reply());
      if (!reply.error.empty()) {
        AnalyticControl::RecordCustomException(
            std::to_string(reply.status),
            engine::Format("RequestUtil.ByteAsync{0}: internal onFailure", token ? 2 : 1), url);
      }
    } else {
      return true;
    }
    www.reset();
    return false;
  }

  std::string url;
  std::optional<engine::Lifeline> token;
  std::optional<engine::WebRequest> www;
  engine::HttpReply reply{.error = "The download has not ended."};
};

Download::Download(const engine::HttpRequest& request, std::optional<engine::Lifeline> token)
    : state(std::make_shared<State>()) {
  state->url = request.url;
  state->token = std::move(token);
  state->www.emplace(request);
}

engine::Wait Download::Completion() const { return engine::Wait::For(state); }

const std::string& Download::Result() const {
  if (!state->reply.error.empty()) throw std::runtime_error(state->reply.error);
  return state->reply.body;
}

namespace RequestUtil {
namespace {

constexpr int kDownloadTimeout = 27;

engine::HttpRequest MakeDownload(const std::string& url,
                                 const std::optional<engine::WebForm>& form) {
  engine::HttpRequest request{.url = url, .timeoutSeconds = kDownloadTimeout};
  if (form) form->AttachTo(request);
  return request;
}

// A callback that owns all that it captures.
template <class... Args, class F>
engine::Callback<Args...> Owning(F function) {
  return engine::Callback<Args...>::SelfContained(std::move(function));
}

std::optional<std::string> ReadLocal(const std::string& url, const std::string& cacheFilepath) {
  std::optional<std::string> content =
      url.starts_with("http") ? std::nullopt : engine::ReadFile(url);
  if (content || cacheFilepath.empty()) return content;
  engine::Guarded([&] { content = PersistentAssetProvider::impl().ReadBytes(cacheFilepath); });
  return content;
}

void FetchText(const std::string& url, const std::string& cacheFilepath,
               const TextCallback& callback) {
  RequestManager::GetText(url, {Owning<const std::string&>([=](const std::string& text) {
                                  if (!cacheFilepath.empty())
                                    PersistentAssetProvider::impl().WriteText(cacheFilepath, text);
                                  callback(text);
                                }),
                                Owning<HttpError>([=] { callback(std::nullopt); })});
}  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): it loses count of a shared_ptr.

}  // namespace

std::string GetCacheFilepath(const std::string& url, const std::string& path) {
  const std::string& folder = path.empty() ? engine::CurrentRun().dataFolder : path;
  return folder + (folder.ends_with('/') ? "" : "/") + ConvertUtil::MD5(url);
}

bool IsCached(const std::string& url) { return url.starts_with("http") && IsCachedFile(url); }

bool IsCachedFile(const std::string& filename) {
  return !filename.empty() && PersistentAssetProvider::impl().IsExists(GetCacheFilepath(filename));
}

void Text(const std::string& url, const std::string& cacheFilepath, TextCallback callback) {
  const std::optional<std::string> text = ReadLocal(url, cacheFilepath);
  text ? callback(text) : FetchText(url, cacheFilepath, callback);
}

void Text(const std::string& url, TextCallback callback) {
  Text(url, GetCacheFilepath(url), std::move(callback));
}
void TextWithoutCache(const std::string& url, TextCallback callback) {
  FetchText(url, {}, callback);
}

void Texture(const std::string& url, const std::string& cacheFilepath,
             engine::TextureWidget& uiTexture, engine::Callback<bool> callback) {
  const engine::Ref<engine::TextureWidget> widget = uiTexture;
  // Decoding and encoding happen off the frame loop, as a large picture takes long either way.
  if (std::optional<std::string> bytes = ReadLocal(url, cacheFilepath)) {
    return engine::PictureWorker::Decode(
        std::move(*bytes), Owning<const TextureReply&>([=](const TextureReply& texture) {
          if (texture && widget) widget->texture = texture;
          callback(texture != nullptr);
        }));
  }
  RequestManager::GetTexture(
      url, {Owning<const TextureReply&>([=](const TextureReply& texture) {
              const auto show = [=](const std::string& png) {
                if (widget) widget->texture = texture;
                if (!png.empty()) PersistentAssetProvider::impl().WriteBytes(cacheFilepath, png);
                callback(true);
              };
              if (cacheFilepath.empty()) return show({});
              engine::PictureWorker::EncodePng(texture, Owning<const std::string&>(show));
            }),
            Owning<HttpError>([=] { callback(false); })});
}

void Texture(const std::string& url, engine::TextureWidget& uiTexture,
             engine::Callback<bool> callback) {
  Texture(url, GetCacheFilepath(url), uiTexture, std::move(callback));
}

void Byte(const std::string& url, TextCallback callback) {
  RequestManager::GetByte(
      url, {Owning<const std::string&>([=](const std::string& bytes) { callback(bytes); }),
            Owning<HttpError>([=](HttpError error) {
              AnalyticControl::RecordCustomException(std::to_string(static_cast<int>(error)),
                                                     "RequestUtil.Byte: internal onFailure", url);
              callback(std::nullopt);
            })});
}  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): it loses count of a shared_ptr.

Download ByteAsync(const std::string& url, const std::optional<engine::WebForm>& form) {
  return {MakeDownload(url, form), std::nullopt};
}

Download ByteAsync(const std::string& url, engine::Lifeline token,
                   const std::optional<engine::WebForm>& form) {
  return {MakeDownload(url, form), std::move(token)};
}

}  // namespace RequestUtil
}  // namespace Jorvu
