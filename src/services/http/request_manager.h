#pragma once

#include <vector>

#include "core/scene/singletons.h"
#include "services/http/request.h"

namespace Jorvu {

struct LatencyInfo {
  std::string ToString() const;

  std::string url;
  // Unix times of the attempt and, from a JSON reply, of the server.
  int requestTime = 0;
  int requestTimeServer = 0;
  // Milliseconds.
  int latency = 0;
};

// Any of the three may be empty.
template <class T>
struct RequestCallbacks {
  engine::Callback<const T&> onSuccess;
  engine::Callback<HttpError> onFailure;
  engine::Callback<Request&> onRetryConfirm;
};

// Makes requests, which live on its object and so outlast scene changes. Unless a retry limit is
// given, each makes one attempt.
class RequestManager : public SingletonMB<RequestManager> {
 public:
  using Form = std::optional<engine::WebForm>;
  using JsonCallbacks = RequestCallbacks<nlohmann::json>;

  // The forms that GetByte, GetTexture and GetText share.
  template <ResponseType kType, class T>
  struct Getter {
    void operator()(const std::string& url, RequestCallbacks<T> callbacks) const {
      (*this)(HttpMethod::Get, url, {}, 0, std::move(callbacks));
    }
    void operator()(HttpMethod method, const std::string& url,
                    RequestCallbacks<T> callbacks) const {
      (*this)(method, url, {}, 0, std::move(callbacks));
    }
    void operator()(HttpMethod method, const std::string& url, Form data,
                    RequestCallbacks<T> callbacks) const {
      (*this)(method, url, std::move(data), 0, std::move(callbacks));
    }
    void operator()(HttpMethod method, const std::string& url, Form data, int retry,
                    RequestCallbacks<T> callbacks) const {
      Make(kType, url, std::move(callbacks))
          .SetHttpMethod(method)
          .SetFormData(std::move(data))
          .SetRetryLimit(retry);
    }
  };

  static constexpr Getter<ResponseType::Byte, std::string> GetByte{};
  static constexpr Getter<ResponseType::Texture, TextureReply> GetTexture{};
  static constexpr Getter<ResponseType::Text, std::string> GetText{};

  static Request& CreateRequest() { return instance().object().Add<Request>(); }
  // Up to three attempts.
  static Request& GetAssetBundle(const std::string& url, int version,
                                 RequestCallbacks<AssetBundle> callbacks);

  // All but the last form are a POST that is never retried, whatever they are given.
  static void GetJson(const std::string& url, JsonCallbacks callbacks);
  static void GetJson(const std::string& url, Form data, JsonCallbacks callbacks);
  static void GetJson(const std::string& url, Form data, bool secure, JsonCallbacks callbacks);
  static void GetJson(HttpMethod method, const std::string& url, Form data, bool secure, int retry,
                      JsonCallbacks callbacks);
  static void GetJson(const std::string& url, Form data, HttpHeaders headers, bool secure,
                      JsonCallbacks callbacks);
  static void GetJson(HttpMethod method, const std::string& url, Form data, HttpHeaders headers,
                      bool secure, int retry, JsonCallbacks callbacks);

  // Records only while useRecordRTT is set.
  static void AddLatency(const std::string& url, int reqTimeUTC, double seconds,
                         int reqTimeServerUTC);
  // The records so far, joined by "@", which it then forgets.
  static std::string GetLatency();

  bool useRecordRTT = false;

 private:
  template <class T>
  static Request& Make(ResponseType type, const std::string& url, RequestCallbacks<T> callbacks) {
    return CreateRequest()
        .SetResponseType(type)
        .SetUrl(url)
        .SetFailureCallback(std::move(callbacks.onFailure))
        .SetRetryConfirmCallback(std::move(callbacks.onRetryConfirm))
        .SetSuccessCallback(std::move(callbacks.onSuccess));
  }

  std::vector<LatencyInfo> latencyList;
};

}  // namespace Jorvu
