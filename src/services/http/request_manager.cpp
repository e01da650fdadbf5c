#include "services/http/request_manager.h"

#include "core/math/math_util.h"
#include "core/text/number_text.h"

namespace Jorvu {

std::string LatencyInfo::ToString() const {
  return engine::Format("{0},{1},{2},{3}", requestTime, requestTimeServer, latency,
                        engine::EscapeUrl(url));
}

Request& RequestManager::GetAssetBundle(const std::string& url, int version,
                                        RequestCallbacks<AssetBundle> callbacks) {
  return Make(ResponseType::AssetBundle, url, std::move(callbacks)).SetCacheVersion(version);
}

void RequestManager::GetJson(const std::string& url, JsonCallbacks callbacks) {
  GetJson(url, std::nullopt, false, std::move(callbacks));
}

void RequestManager::GetJson(const std::string& url, Form data, JsonCallbacks callbacks) {
  GetJson(url, std::move(data), false, std::move(callbacks));
}

void RequestManager::GetJson(const std::string& url, Form data, bool secure,
                             JsonCallbacks callbacks) {
  GetJson(url, std::move(data), {}, secure, std::move(callbacks));
}

void RequestManager::GetJson(HttpMethod, const std::string& url, Form data, bool secure, int,
                             JsonCallbacks callbacks) {
  GetJson(url, std::move(data), secure, std::move(callbacks));
}

void RequestManager::GetJson(const std::string& url, Form data, HttpHeaders headers, bool secure,
                             JsonCallbacks callbacks) {
  GetJson(HttpMethod::Post, url, std::move(data), std::move(headers), secure, 0,
          std::move(callbacks));
}

void RequestManager::GetJson(HttpMethod method, const std::string& url, Form data,
                             HttpHeaders headers, bool secure, int retry, JsonCallbacks callbacks) {
  Make(ResponseType::Json, url, std::move(callbacks))
      .SetHttpMethod(method)
      .SetFormData(std::move(data))
      .SetHeaders(std::move(headers))
      .SetSecureMode(secure)
      .SetRetryLimit(retry);
}

void RequestManager::AddLatency(const std::string& url, int reqTimeUTC, double seconds,
                                int reqTimeServerUTC) {
  if (instance().useRecordRTT) {
    instance().latencyList.push_back(
        {url, reqTimeUTC, reqTimeServerUTC, FloorToInt(seconds * 1000)});
  }
}

std::string RequestManager::GetLatency() {
  return JoinTexts(std::exchange(instance().latencyList, {}), "@");
}

}  // namespace Jorvu
