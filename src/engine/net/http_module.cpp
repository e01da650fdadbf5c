/*
 * Runs HTTP transfers on one libcurl multi handle, without a thread of its own. Start adds a
 * transfer under the caller's id, and Poll advances them all, collects the replies of those that
 * ended and drops them. Nothing moves between calls to Poll, so it has to be called regularly.
 */
#include <curl/curl.h>

#include <map>
#include <memory>

#include "engine/net/http_backend.h"

namespace engine {
namespace {

// libcurl keeps the address of this object for Receive, so it must not move: it cannot be copied,
// and the map that holds it leaves its entries in place.
class Transfer {
 public:
  Transfer(CURLM* multi, const HttpRequest& request) : multi(multi), limit(request.maxReplyBytes) {
    constexpr long kMaxRedirects = 8;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Cancelling must not wait for a name lookup.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (request.body) {
      // The size goes first, because the copy is made by it; without it the body would end at its
      // first zero byte.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request.body->size()));
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body->data());
    }
    // An empty Expect header stops libcurl from asking leave before a larger body and waiting for
    // the answer.
    headers = curl_slist_append(headers, "Expect:");
    for (const auto& [name, value] : request.headers) {
      const std::string line = name + ": " + value;
      // A line break would let a value add headers of its own.
      if (line.find_first_of("\r\n") == std::string::npos)
        headers = curl_slist_append(headers, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_multi_add_handle(multi, easy);
  }

  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  ~Transfer() {
    // The handle leaves the multi handle before it is freed, and the header list goes last because
    // libcurl does not copy it.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  HttpReply Finish(CURLcode result) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    HttpReply reply{static_cast<int>(status), {}, {}};
    // An HTTP error wins over a transport error, and in both cases what was received of the body
    // is dropped.
    if (status >= 400) {
      reply.error = std::to_string(status) + " HTTP error";
    } else if (result != CURLE_OK) {
      reply.error =
          result == CURLE_WRITE_ERROR ? "The reply is too large" : curl_easy_strerror(result);
    } else {
      reply.body = std::move(body);
    }
    return reply;
  }

  CURL* const easy = curl_easy_init();

 private:
  static size_t Receive(char* data, size_t, size_t size, Transfer* self) {
    // Taking fewer bytes than offered ends the transfer with CURLE_WRITE_ERROR. With a limit of
    // 100 and 90 held, a chunk of 20 is refused. The body never exceeds the limit, so the
    // subtraction cannot wrap.
    if (size > self->limit - self->body.size()) return 0;
    self->body.append(data, size);
    return size;
  }

  CURLM* multi;
  curl_slist* headers = nullptr;
  size_t limit;
  std::string body;
};

class CurlBackend : public HttpBackend {
 public:
  void Start(Id id, const HttpRequest& request) override {
    // An id that is already in use keeps its running transfer, and the new request is ignored.
    transfers.try_emplace(id, multi.get(), request);
  }
  void Cancel(Id id) override { transfers.erase(id); }

  std::vector<std::pair<Id, HttpReply>> Poll() override {
    std::vector<std::pair<Id, HttpReply>> ended;
    int count = 0;
    curl_multi_perform(multi.get(), &count);
    while (const CURLMsg* message = curl_multi_info_read(multi.get(), &count)) {
      for (auto& [id, transfer] : transfers) {
        if (transfer.easy == message->easy_handle)
          ended.emplace_back(id, transfer.Finish(message->data.result));
      }
    }
    // Only now, since removing a handle invalidates its message and erasing would upset the loop
    // over the map.
    for (const auto& entry : ended) Cancel(entry.first);
    return ended;
  }

 private:
  // Declared before the transfers so that it is destroyed after them; each one still needs it to
  // remove itself.
  std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi{curl_multi_init(), curl_multi_cleanup};
  std::map<Id, Transfer> transfers;
};

}  // namespace
}  // namespace engine

engine::HttpBackend* CreateHttpBackend() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready ? new engine::CurlBackend() : nullptr;
}
