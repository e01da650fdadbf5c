#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <tuple>

#include "engine/net/web_request.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace Jorvu {

enum class HttpMethod { Get, Post };
enum class ResponseType { AssetBundle, Byte, Texture, Text, Json };

enum class HttpError {
  Unknown = 0,
  Offline = 1,
  Maintenance = 2,
  Unauthorized = 401,
  Forbidden = 403,
  RequestTimeout = 408,
  // Also every failure that has no code of its own.
  InternalServerError = 500,
  ServiceUnavailable = 503,
};

// A downloaded file, cached by its address and version. It is data and never runs.
struct AssetBundle {
  std::string bytes;
};

using HttpHeaders = std::map<std::string, std::string>;
using TextureReply = std::shared_ptr<engine::Texture>;

// Reads JSON that came from outside. The result is discarded when the text is malformed or nests
// deeper than anything that we send.
nlohmann::json ParseJsonReply(std::string_view text);

// One GET or POST, which begins in the frame after it is made, retries by a fixed rule, hands its
// outcome to its callbacks and then destroys itself. RequestManager makes them.
class Request : public engine::Component {
 public:
  // Seconds.
  static constexpr int TIME_OUT = 37;
  static constexpr int TIME_OUT_BUNDLE = 87;
  static constexpr int TIME_OUT_FONT_BUNDLE = 120;

  static int getLastRequestID();

  // The attempts allowed in all; 0 allows one, and -1 any number, at most one a frame.
  Request& SetRetryLimit(int value) { return Set(retryLimit, value); }
  Request& SetHttpMethod(HttpMethod value) { return Set(method, value); }
  // Encrypts the form, and decrypts a JSON reply.
  Request& SetSecureMode(bool value) { return Set(secure, value); }
  Request& SetResponseType(ResponseType value) { return Set(responseType, value); }
  Request& SetUrl(std::string value) { return Set(url, std::move(value)); }
  // A form makes the request a POST.
  Request& SetFormData(std::optional<engine::WebForm> value);
  Request& SetHeaders(HttpHeaders value) { return Set(headers, std::move(value)); }
  Request& SetCacheVersion(int value) { return Set(cache, value); }
  // Asked before each retry; it answers, then or later, by calling Retry.
  Request& SetRetryConfirmCallback(engine::Callback<Request&> value) {
    return Set(onRetryConfirm, std::move(value));
  }
  Request& SetFailureCallback(engine::Callback<HttpError> value) {
    return Set(onFailure, std::move(value));
  }
  // T is std::string for bytes and text, TextureReply, nlohmann::json or AssetBundle.
  template <class T>
  Request& SetSuccessCallback(engine::Callback<const T&> value) {
    return Set(std::get<engine::Callback<const T&>>(onSuccess), std::move(value));
  }

  void Retry(bool forceRetry);
  // No callback is called.
  void Kill();

  int retryCount = 0;
  HttpError error = HttpError::Unknown;
  std::string errorDescription;

 protected:
  void OnFirstFrame() override;

 private:
  template <class T>
  Request& Set(T& field, T value) {
    field = std::move(value);
    return *this;
  }

  void CheckFormData();
  void BeginAttempt();
  engine::Routine ProcRequest();
  engine::HttpRequest MakeWebRequest() const;
  std::string BundlePath() const;
  void ProcResponse(const std::string& body);
  void ProcResponseTexture(const TextureReply& texture);
  engine::Routine ProcResponseJson(std::string text);
  template <class T>
  void Succeed(const T& result, int serverTime = 0);
  void ProcError(std::string_view errorCode);
  void ProcParseError();
  void Warn(const char* step) const;
  void Fail(HttpError code);

  int reqId = 0;
  int retryLimit = 3;
  int reqTimeUTC = 0;
  double reqTime = 0;
  int lastAttemptFrame = -1;
  HttpMethod method = HttpMethod::Get;
  bool secure = false;
  ResponseType responseType = ResponseType::Text;
  std::string url;
  std::optional<engine::WebForm> formData;
  HttpHeaders headers;
  int cache = 0;
  bool isFontBundle = false;
  bool ended = false;
  engine::Callback<Request&> onRetryConfirm;
  engine::Callback<HttpError> onFailure;
  std::tuple<engine::Callback<const std::string&>, engine::Callback<const TextureReply&>,
             engine::Callback<const nlohmann::json&>, engine::Callback<const AssetBundle&>>
      onSuccess;
};

}  // namespace Jorvu
