#include "services/http/request.h"

#include <nlohmann/json.hpp>

#include "core/text/number_text.h"
#include "engine/base/time.h"
#include "engine/render/picture_worker.h"
#include "services/http/request_manager.h"
#include "storage/convert/convert_util.h"
#include "storage/device/device_util.h"
#include "storage/files/asset_providers.h"
#include "storage/time/time_util.h"

namespace Jorvu {
namespace {

using nlohmann::json;

struct LastRequest {
  int REQ_ID = 0;
};

HttpError ErrorOf(std::string_view text) {
  const auto code = static_cast<HttpError>(TryParseNumber<int>(text.substr(0, 3)).value_or(-1));
  switch (code) {
    case HttpError::Unknown:
    case HttpError::Offline:
    case HttpError::Maintenance:
    case HttpError::Unauthorized:
    case HttpError::Forbidden:
    case HttpError::RequestTimeout:
    case HttpError::ServiceUnavailable: return code;
    default: return HttpError::InternalServerError;
  }
}

std::string TextOf(const json& object, const char* key) {
  const auto value = object.find(key);
  if (value == object.end() || value->is_null()) return {};
  return value->is_string() ? value->get<std::string>() : value->dump();
}

}  // namespace

json ParseJsonReply(std::string_view text) {
  constexpr int kDeepest = 64;
  bool tooDeep = false;
  json value = json::parse(
      text, [&](int depth, json::parse_event_t, json&) { return !(tooDeep |= depth > kDeepest); },
      false);
  return tooDeep ? json(json::value_t::discarded) : value;
}

int Request::getLastRequestID() { return engine::PerRun<LastRequest>().REQ_ID; }

Request& Request::SetFormData(std::optional<engine::WebForm> value) {
  if (value) method = HttpMethod::Post;
  return Set(formData, std::move(value));
}

void Request::OnFirstFrame() {
  constexpr int kLargestId = 1000;
  int& lastId = engine::PerRun<LastRequest>().REQ_ID;
  reqId = lastId = lastId < kLargestId ? lastId + 1 : 0;
  retryCount = 0;
  CheckFormData();
  BeginAttempt();
}

void Request::CheckFormData() {
  if (method == HttpMethod::Post && !formData) {
    formData.emplace().AddField("_now", DateTime::UtcNow().ToString("MM/dd/yyyy HH:mm:ss"));
  }
  if (!formData) return;
  formData->AddField("ZRI", reqId);
  if (!secure) return;
  const engine::WebForm plain = std::exchange(*formData, {});
  formData->AddField("_E", "1");
  formData->AddField("_H", plain.contentType());
  formData->AddField("_P", ConvertUtil::EncryptData(plain.body(), {}, false));
}

void Request::BeginAttempt() {
  StopAllRoutines();
  if (!ended) StartRoutine(ProcRequest());
}

engine::HttpRequest Request::MakeWebRequest() const {
  const bool isBundle = responseType == ResponseType::AssetBundle;
  engine::HttpRequest request{.url = url};
  request.timeoutSeconds = !isBundle      ? TIME_OUT
                           : isFontBundle ? TIME_OUT_FONT_BUNDLE
                                          : TIME_OUT_BUNDLE;
  request.headers.assign(headers.begin(), headers.end());
  if (formData && !isBundle && responseType != ResponseType::Texture) formData->AttachTo(request);
  return request;
}

std::string Request::BundlePath() const {
  return engine::Format("{0}.{1}.bundle", ConvertUtil::MD5(url), cache);
}

engine::Routine Request::ProcRequest() {
  constexpr size_t kLongestRefusedAddress = 9;
  if (lastAttemptFrame == engine::Time::frameCount()) co_yield engine::Wait::NextFrame();
  lastAttemptFrame = engine::Time::frameCount();
  ++retryCount;
  isFontBundle = url.find("/font/") != std::string::npos;
  reqTimeUTC = TimeUtil::GetTimeStamp();
  reqTime = engine::Time::realtimeSinceStartup();
  if (!DeviceUtil::CanUseInternet()) co_return ProcError("1");
  if (!url.starts_with("http") && url.size() <= kLongestRefusedAddress) co_return ProcError("0");
  if (responseType == ResponseType::AssetBundle) {
    const std::optional<std::string> cached =
        PersistentAssetProvider::impl().ReadBytes(BundlePath());
    if (cached) co_return Succeed(AssetBundle{*cached});
  }

  engine::WebRequest www(MakeWebRequest());
  while (!www.isDone()) co_yield engine::Wait::NextFrame();
  const engine::HttpReply& reply = www.reply();
  if (reply.error.empty()) co_return ProcResponse(reply.body);
  constexpr int kTimedOut = 408;
  ProcError(!DeviceUtil::CanUseInternet() ? "1" : reply.status == kTimedOut ? "408" : reply.error);
}

void Request::ProcResponse(const std::string& body) {
  if (responseType == ResponseType::Byte) return Succeed(body);
  if (responseType == ResponseType::AssetBundle) {
    PersistentAssetProvider::impl().WriteBytes(BundlePath(), body);
    return Succeed(AssetBundle{body});
  }
  // A picture from outside may take long to decode, and a frame must not wait for it.
  if (responseType == ResponseType::Texture) {
    return engine::PictureWorker::Decode(body, {this, &Request::ProcResponseTexture});
  }
  if (body.empty()) return ProcError({});
  const std::string text(TrimBlanks(body));
  if (responseType == ResponseType::Text) return Succeed(text);
  StartRoutine(ProcResponseJson(text));
}

void Request::ProcResponseTexture(const TextureReply& texture) {
  if (ended) return;
  texture ? Succeed(texture) : ProcParseError();
}

engine::Routine Request::ProcResponseJson(std::string text) {
  try {
    if (secure) text = ConvertUtil::DecryptData(text, {}, false);
  } catch (const std::invalid_argument&) {
    text.clear();
  }
  const json reply = ParseJsonReply(text);
  if (!reply.is_object()) co_return ProcParseError();
  co_yield engine::Wait::EndOfFrame();
  const int serverTime = TryParseNumber<int>(TextOf(reply, "_tm")).value_or(0);
  const std::string refusal = TextOf(reply, "error");
  if (refusal.empty()) co_return Succeed(reply, serverTime);
  RequestManager::AddLatency(url, reqTimeUTC, engine::Time::realtimeSinceStartup() - reqTime,
                             serverTime);
  Fail(refusal == "1" ? HttpError::Unauthorized : HttpError::InternalServerError);
}

template <class T>
void Request::Succeed(const T& result, int serverTime) {
  RequestManager::AddLatency(url, reqTimeUTC, engine::Time::realtimeSinceStartup() - reqTime,
                             serverTime);
  const auto callback = std::get<engine::Callback<const T&>>(onSuccess);
  Kill();
  callback(result);
}

void Request::Warn(const char* step) const {
  engine::Log::Warning(
      engine::Format("[JORVU::Request] {0}(id={1}):: url = {2}", step, reqId, url));
}

void Request::ProcError(std::string_view errorCode) {
  Warn("ProcError");
  errorDescription = TrimBlanks(errorCode.empty() ? "0" : errorCode);
  error = ErrorOf(errorDescription);
  const bool isPassing = error == HttpError::Offline || error == HttpError::RequestTimeout;
  const bool isRefusal = error == HttpError::Unauthorized || error == HttpError::Forbidden;
  const bool hasAttemptsLeft = retryLimit == -1 || retryCount < retryLimit;
  if (isFontBundle || isRefusal || !(hasAttemptsLeft || (isPassing && onRetryConfirm)))
    return Fail(error);
  onRetryConfirm ? onRetryConfirm(*this) : BeginAttempt();
}

void Request::ProcParseError() {
  Warn("ProcParseError");
  Fail(HttpError::InternalServerError);
}

void Request::Retry(bool forceRetry) {
  if (!forceRetry) return Fail(error);
  if (formData && error == HttpError::RequestTimeout && retryCount == 1) {
    formData->AddField("FZE", 1);
    formData->AddField("FZERT", ToText(static_cast<float>(reqTime)));
    formData->AddField("FZEUT", reqTimeUTC);
  }
  BeginAttempt();
}

void Request::Fail(HttpError code) {
  const engine::Callback<HttpError> callback = onFailure;
  Kill();
  callback(code);
}

void Request::Kill() {
  ended = true;
  StopAllRoutines();
  onRetryConfirm = {};
  onFailure = {};
  onSuccess = {};
  DestroyComponent();
}

}  // namespace Jorvu
