/*
 * Builds form bodies and hands HTTP requests to a backend loaded from a module. The requests of a
 * run share one HttpClient, which polls the backend in the input phase and stores each reply in
 * the WebRequest that started it. The request's own address serves as the transfer's id, so it has
 * to stay in place until it is cancelled or answered.
 */
#include "engine/net/web_request.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/base/format.h"
#include "engine/base/module.h"
#include "engine/base/per_run.h"
#include "engine/loop/application.h"

namespace engine {

std::string EscapeUrl(std::string_view text) {
  std::string escaped;
  for (const char symbol : text) {
    // A negative char must not reach isalnum. Text is escaped byte by byte: a space becomes %20,
    // and a two-byte UTF-8 letter becomes two escapes.
    const auto byte = static_cast<unsigned char>(symbol);
    const bool plain =
        (byte < 128 && std::isalnum(byte)) || std::string_view("-._~").find(symbol) != text.npos;
    escaped += plain ? std::string(1, symbol) : Format("%{0:X2}", byte);
  }
  return escaped;
}

void WebForm::AddField(std::string name, std::string value) {
  fields.push_back({std::move(name), std::move(value), {}, {}});
}

void WebForm::AddFile(std::string name, std::string bytes, std::string fileName,
                      std::string mimeType) {
  fields.push_back({std::move(name), std::move(bytes), std::move(fileName), std::move(mimeType)});
}

bool WebForm::hasFile() const {
  // A non-empty file name is what marks a field as a file.
  return std::any_of(fields.begin(), fields.end(),
                     [](const Field& field) { return !field.fileName.empty(); });
}

// One that no value contains.
std::string WebForm::Boundary() const {
  // Depends on the fields alone, so contentType and body arrive at the same boundary as long as no
  // field is added between them. If a value contains the text for attempt 0, attempt 1 is tried.
  for (int attempt = 0;; ++attempt) {
    const std::string boundary = Format("plumage-form-{0}-end", attempt);
    const auto contains = [&](const Field& field) {
      return field.value.find(boundary) != std::string::npos;
    };
    if (std::none_of(fields.begin(), fields.end(), contains)) return boundary;
  }
}

std::string WebForm::contentType() const {
  return hasFile() ? "multipart/form-data; boundary=" + Boundary()
                   : "application/x-www-form-urlencoded";
}

std::string WebForm::body() const {
  std::string text;
  if (!hasFile()) {
    for (const Field& field : fields) {
      // Each field adds at least its equals sign, so the text is empty only before the first:
      // a=1&b=2.
      text += Format("{0}{1}={2}", text.empty() ? "" : "&", EscapeUrl(field.name),
                     EscapeUrl(field.value));
    }
    return text;
  }
  const std::string delimiter = "--" + Boundary();
  for (const Field& field : fields) {
    text += Format("{0}\r\nContent-Disposition: form-data; name=\"{1}\"", delimiter,
                   EscapeUrl(field.name));
    if (!field.fileName.empty()) {
      text += Format("; filename=\"{0}\"\r\nContent-Type: {1}", EscapeUrl(field.fileName),
                     field.mimeType);
    }
    // The value goes in as raw bytes; the line break after it belongs to the next delimiter, not
    // to the value.
    text += "\r\n\r\n" + field.value + "\r\n";
  }
  return text + delimiter + "--\r\n";
}

void WebForm::AttachTo(HttpRequest& request) const {
  request.body = body();
  request.headers.emplace_back("Content-Type", contentType());
}

// The run's connection to the HTTP module.
class HttpClient : public Object {
 public:
  HttpClient() {
    using Create = decltype(&CreateHttpBackend);
    if (const auto create = reinterpret_cast<Create>(FindInModule("http", "CreateHttpBackend"))) {
      backend.reset(create());
    }
    // Without a backend nothing is subscribed, so Deliver can rely on having one.
    if (backend) Application::On(Phase::Input).Add({this, &HttpClient::Deliver});
  }

  std::unique_ptr<HttpBackend> backend;

 private:
  void Deliver() {
    for (auto& [id, reply] : backend->Poll()) {
      // The pointer is still valid: a request that is destroyed cancels its transfer, and Poll
      // answers only transfers it still holds.
      static_cast<WebRequest*>(id)->outcome = std::move(reply);
    }
  }
};

WebRequest::WebRequest(const HttpRequest& request) : client(PerRun<HttpClient>()) {
  if (client->backend) {
    client->backend->Start(this, request);
  } else {
    // The request is done at once, with status 0, so callers meet this like any other failure.
    outcome = {.error = "HTTP is not available"};
  }
}

WebRequest::~WebRequest() {
  // After a reply the backend has already dropped the transfer, and cancelling it again does
  // nothing.
  if (client && client->backend) client->backend->Cancel(this);
}

}  // namespace engine
