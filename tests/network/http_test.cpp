/*
 * Sends requests to a server that the fixture runs on this machine and compares both what the game
 * receives and what the server was sent. Most tests follow one path: Serve makes an address, a
 * call starts with callbacks from Recording, and Outcome lets frames pass until one of them has
 * written its result. TakeRequests hands over the requests received since it was last called,
 * which is how attempts and cache hits are counted. Fetch goes below the request manager, to the
 * plain web request.
 */
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_files.h"
#include "engine/base/time.h"
#include "engine/device/program.h"
#include "engine/ui/widget.h"
#include "network/network_test.h"
#include "picture_samples/picture_samples.h"
#include "services/analytics/analytic_control.h"
#include "services/diagnostics/debug_control.h"
#include "services/diagnostics/screen_shot_maker.h"
#include "services/http/request_manager.h"
#include "services/http/request_util.h"
#include "storage/convert/convert_util.h"
#include "support/analytics_lines.h"

namespace Jorvu {
namespace {

using nlohmann::json;

class HttpTest : public NetworkTest {
 protected:
  // Callbacks that write the outcome down: the reply, or the error's number after a "!".
  template <class T>
  RequestCallbacks<T> Recording() {
    // Clears the previous result, or Outcome would return it at once for the new request.
    outcome.reset();
    return {{this,
             [this](const T& reply) {
               // The choice is made at compile time, because the branches for the other types
               // would not compile for this one.
               if constexpr (std::is_same_v<T, json>) {
                 outcome = reply.dump();
               } else if constexpr (std::is_same_v<T, AssetBundle>) {
                 outcome = reply.bytes;
               } else {
                 outcome = reply;
               }
             }},
            {this,
             [this](HttpError error) { outcome = "!" + std::to_string(static_cast<int>(error)); }}};
  }

  std::string Outcome() {
    // A request that never answers gives a text that matches no expected outcome, instead of a
    // read from an empty optional.
    return Await([&] { return outcome.has_value(); }) ? *outcome : "no outcome";
  }

  std::string Text(const std::string& url, int retry = 0) {
    RequestManager::GetText(HttpMethod::Get, url, {}, retry, Recording<std::string>());
    return Outcome();
  }

  // Returns the raw reply, without the manager's retries, trimming or error numbers, so that
  // limits and error texts can be tested by themselves.
  engine::HttpReply Fetch(const engine::HttpRequest& request) {
    engine::WebRequest www(request);
    EXPECT_TRUE(Await([&] { return www.isDone(); }));
    return www.reply();
  }

  std::optional<std::string> outcome;
};

TEST_F(HttpTest, EachAnswerGivesItsOutcomeAfterItsNumberOfAttempts) {
  struct Case {
    std::string path, body;
    int status;
    std::string outcome;
    size_t attempts;
  };
  // With a limit of 3, failures that may pass are tried three times, while 401, 403 and anything
  // under /font/ are tried once. Replies are trimmed: " hello\n" gives "hello", and a single blank
  // succeeds as an empty text. A body without any bytes is a failure with number 0. A 404 is tried
  // three times and ends as 500.
  for (const Case& row : {Case{"/ok", " hello\n", 200, "hello", 1}, Case{"/blank", " ", 200, "", 1},
                          Case{"/empty", "", 200, "!0", 3}, Case{"/missing", "x", 404, "!500", 3},
                          Case{"/busy", "x", 503, "!503", 3}, Case{"/slow", "x", 408, "!408", 3},
                          Case{"/who", "x", 401, "!401", 1}, Case{"/no", "x", 403, "!403", 1},
                          Case{"/font/a", "x", 503, "!503", 1}}) {
    EXPECT_EQ(Text(Serve(row.path, row.body, row.status), 3), row.outcome) << row.path;
    EXPECT_EQ(TakeRequests().size(), row.attempts) << row.path;
  }
  EXPECT_EQ(Text("short"), "!0");
  // Gives the finished requests one frame to be removed from the manager's object before it is
  // searched.
  Step();
  EXPECT_TRUE(RequestManager::instance().object().GetAll<Request>().empty());
}

TEST_F(HttpTest, OnlyTheWebIsFetchedAlsoAfterARedirect) {
  const auto redirect = [&](const std::string& path, const std::string& to) {
    return Serve(path,
                 [to](const auto&, httplib::Response& response) { response.set_redirect(to); });
  };
  EXPECT_EQ(Text(redirect("/moved", Serve("/here", "found"))), "found");
  // The target of a redirect is held to the same rule as an address given directly, and both end
  // with the same error.
  EXPECT_EQ(Text(redirect("/trap", "file:///etc/passwd")), "!500");
  EXPECT_EQ(Text("file:///etc/passwd"), "!500");
}

TEST_F(HttpTest, TruncatedOversizedAndLateRepliesFail) {
  const std::string cut = Serve("/cut", [](const auto&, httplib::Response& response) {
    // Promises 100 bytes, sends 4 and then returns false, which breaks the connection in the
    // middle of the body.
    response.set_content_provider(100, "text/plain",
                                  [](size_t offset, size_t, httplib::DataSink& sink) {
                                    return offset == 0 && sink.write("half", 4);
                                  });
  });
  EXPECT_EQ(Text(cut), "!500");
  const std::string large = Serve("/large", std::string(5000, 'x'));
  // The limit is inclusive: a reply of exactly 5,000 bytes passes, and one byte less of room
  // refuses it.
  EXPECT_EQ(Fetch({.url = large, .maxReplyBytes = 5000}).body.size(), 5000u);
  EXPECT_EQ(Fetch({.url = large, .maxReplyBytes = 4999}).error, "The reply is too large");
  const std::string late = Serve(
      "/late", [](const auto&, auto&) { std::this_thread::sleep_for(std::chrono::seconds(2)); });
  // Taken before the request starts, to show that the one-second timeout passes over many frames
  // and does not hold up the game.
  const int firstFrame = engine::Time::frameCount();
  EXPECT_NE(Fetch({.url = late, .timeoutSeconds = 1}).error, "");
  EXPECT_GT(engine::Time::frameCount(), firstFrame + 10) << "frames go on while it waits";
}

TEST_F(HttpTest, ACertificateThatNobodyVouchesForIsRefused) {
  const std::string key = dataFolder.path() + "/key.pem",
                    certificate = dataFolder.path() + "/cert.pem";
  // Makes a certificate signed by its own key. It names localhost, the host asked for below, so
  // what it lacks is an issuer that the client knows.
  engine::RunProgram("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj",
                                 "/CN=localhost", "-keyout", key, "-out", certificate});
  httplib::SSLServer secure(certificate.c_str(), key.c_str());
  secure.Get("/", [](const auto&, httplib::Response& response) { response.body = "secret"; });
  // Binding comes before the thread starts, so the port is known and open by the time the request
  // is sent.
  const int securePort = secure.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { secure.listen_after_bind(); });
  const engine::HttpReply reply = Fetch({.url = "https://localhost:" + std::to_string(securePort)});
  // Stopping comes before the join, which would otherwise wait forever for a server that is still
  // listening.
  secure.stop();
  serving.join();
  EXPECT_NE(reply.error.find("certificate"), std::string::npos) << reply.error;
}

TEST_F(HttpTest, UnlimitedRetriesMakeOneAttemptAFrame) {
  // Without a network an attempt fails at once, so ten frames are enough for ten retries. The
  // limit of -1 never ends them.
  engine::CurrentRun().reachable = false;
  const engine::Ref<Request> request =
      RequestManager::CreateRequest().SetUrl("http://example.com").SetRetryLimit(-1);
  Step(10);
  EXPECT_EQ(request->retryCount, 10);
  EXPECT_EQ(request->error, HttpError::Offline);
}

TEST_F(HttpTest, AConfirmedRetryAfterATimeoutSaysSoOnce) {
  RequestCallbacks<std::string> callbacks = Recording<std::string>();
  std::string description;
  callbacks.onRetryConfirm = {this, [&](Request& request) {
                                description = request.errorDescription;
                                // Agrees to a retry while the count is below 3, so the counts 1
                                // and 2 go on and 3 ends it. That makes three requests.
                                request.Retry(request.retryCount < 3);
                              }};
  RequestManager::GetText(HttpMethod::Post, Serve("/slow", "x", 408), callbacks);
  EXPECT_EQ(Outcome(), "!408");
  EXPECT_EQ(description, "408");
  const auto requests = TakeRequests();
  ASSERT_EQ(requests.size(), 3u);
  // FZE is missing from the first attempt and present in the repeats. The second and third bodies
  // are equal, so it is added once and not again with each retry.
  EXPECT_TRUE(requests[0].has_param("_now") && !requests[0].has_param("FZE"));
  EXPECT_EQ(requests[0].get_param_value("ZRI"), "1");
  EXPECT_EQ(requests[2].get_param_value("FZE"), "1");
  EXPECT_EQ(requests[1].body, requests[2].body);
}

TEST_F(HttpTest, JsonRepliesAreReadOrRefused) {
  RequestManager::instance().useRecordRTT = true;
  // The "error" field decides even when the status is 200: an empty text passes, the number 1
  // gives 401 and the text "0" gives 500. A reply must be an object, so a list is refused. The
  // 100,000 nested brackets must end as an ordinary error and not exhaust the stack.
  const std::pair<std::string, std::string> cases[] = {
      {R"( {"_tm": 77, "error": ""} )", R"({"_tm":77,"error":""})"},
      {R"({"error": 1})", "!401"},
      {R"({"error": "0"})", "!500"},
      {"[1]", "!500"},
      {"words", "!500"},
      {R"({"a":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}", "!500"}};
  int page = 0;
  for (const auto& [body, expected] : cases) {
    RequestManager::GetJson(Serve("/json" + std::to_string(++page), body), Recording<json>());
    EXPECT_EQ(Outcome(), expected);
  }
  // The 77 comes from "_tm" in the first reply. Reading the record also empties it, as the next
  // line shows.
  EXPECT_NE(RequestManager::GetLatency().find(",77,"), std::string::npos);
  EXPECT_EQ(RequestManager::GetLatency(), "");
}

TEST_F(HttpTest, ASecureFormAndItsReplyTravelEncrypted) {
  engine::WebForm form;
  form.AddField("name", "a b&c");
  // The form and the reply are both encrypted. The outcome shows that the client opened the reply
  // before reading it as JSON.
  RequestManager::GetJson(Serve("/sealed", ConvertUtil::EncryptData(R"({"ok":1})", {}, false)),
                          form, {{"X-Token", "t"}}, true, Recording<json>());
  EXPECT_EQ(Outcome(), R"({"ok":1})");
  const httplib::Request request = TakeRequests().at(0);
  EXPECT_EQ(request.get_header_value("X-Token"), "t");
  EXPECT_EQ(request.get_param_value("_H"), "application/x-www-form-urlencoded");
  // The fields are encoded before they are encrypted, so the blank and the ampersand in "a b&c"
  // become %20 and %26 and cannot be taken for separators. ZRI is added inside the sealed part.
  EXPECT_EQ(ConvertUtil::DecryptData(request.get_param_value("_P"), {}, false),
            "name=a%20b%26c&ZRI=1");

  // Once the request is secure, a reply in plain text is refused, even when it is valid JSON.
  RequestManager::GetJson(Serve("/plain", R"({"ok":1})"), form, true, Recording<json>());
  EXPECT_EQ(Outcome(), "!500");
}

TEST_F(HttpTest, BundlesAreCachedByAddressAndVersion) {
  const std::string url = Serve("/bundle", "data");
  // The same version again needs no request, but a new version of the same address does.
  for (const auto& [version, fetches] : {std::pair{1, 1u}, {1, 0u}, {2, 1u}}) {
    RequestManager::GetAssetBundle(url, version, Recording<AssetBundle>());
    EXPECT_EQ(Outcome(), "data");
    EXPECT_EQ(TakeRequests().size(), fetches);
  }
}

TEST_F(HttpTest, TextsAndPicturesAreCachedButFailuresAreNot) {
  const auto text = [&](const std::string& url) {
    outcome.reset();
    RequestUtil::Text(url, {this, [this](const std::optional<std::string>& reply) {
                              outcome = reply.value_or("none");
                            }});
    return Outcome();
  };
  const std::string good = Serve("/good", "words"), bad = Serve("/bad", "x", 500);
  // Three calls make two requests, because the second call for the good address is answered from
  // the cache.
  EXPECT_EQ(text(good) + text(good) + text(bad), "wordswordsnone");
  EXPECT_EQ(TakeRequests().size(), 2u);
  EXPECT_TRUE(RequestUtil::IsCached(good) && !RequestUtil::IsCached(bad));

  const std::string picture = Serve("/picture", engine::Texture(3, 5).EncodePng());
  // The second round uses a fresh widget, so its picture can only come from the cache.
  for (const size_t fetches : {1, 0}) {
    auto& widget = NewObject().Add<engine::TextureWidget>();
    RequestUtil::Texture(picture, widget, {});
    ASSERT_TRUE(Await([&] { return widget.texture != nullptr; }));
    EXPECT_EQ(widget.texture->height(), 5);
    EXPECT_EQ(TakeRequests().size(), fetches);
  }
}

// A picture that the decoder refuses fails as a reply that does not read, and leaves the widget and
// the cache as they were.
TEST_F(HttpTest, ADownloadedPictureIsShownOnlyWhenItDecodes) {
  auto& widget = NewObject().Add<engine::TextureWidget>();
  const auto show = [&](const std::string& url) {
    outcome.reset();
    RequestUtil::Texture(url, widget,
                         {this, [this](bool shown) { outcome = shown ? "shown" : "not shown"; }});
    return Outcome();
  };
  // Both samples come from the same maker and differ in their size: 16384 by 16384 is refused, and
  // 24 by 8 is shown.
  const std::string hostile = Serve("/hidden.jpg", picture_samples::DecoyJpeg(16384, 16384));
  EXPECT_EQ(show(hostile), "not shown");
  EXPECT_EQ(widget.texture, nullptr);
  // Keeping a refused picture would turn a single bad reply into a lasting one.
  EXPECT_FALSE(RequestUtil::IsCached(hostile));

  const std::string good = Serve("/small.jpg", picture_samples::DecoyJpeg(24, 8));
  EXPECT_EQ(show(good), "shown");
  ASSERT_NE(widget.texture, nullptr);
  EXPECT_EQ(std::pair(widget.texture->width(), widget.texture->height()), std::pair(24, 8));
  EXPECT_TRUE(RequestUtil::IsCached(good));
}

TEST_F(HttpTest, AFailedDownloadIsReportedAndThrowsWithItsStatus) {
  AnalyticControl::Init({{"API_KEY", "KEY"}});
  const std::string gone = Serve("/gone", "x", 404);
  for (const bool cancellable : {false, true}) {
    // Clears the lines from the start and from the previous round, since exactly one line is
    // expected for this download.
    TakeAnalyticsLines();
    // Both forms of the call are covered, with and without the lifeline of an object. The reported
    // line names them as 2 and 1.
    const Download download = cancellable ? RequestUtil::ByteAsync(gone, NewObject().lifeline())
                                          : RequestUtil::ByteAsync(gone);
    ASSERT_TRUE(Await([&] { return !download.Completion().keepWaiting(); }));
    try {
      download.Result();
      // Reached only when Result returns instead of throwing.
      FAIL();
    } catch (const std::runtime_error& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("404"));
    }
    const std::vector<std::string> lines = TakeAnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(engine::Format(
                  "class=404: RequestUtil.ByteAsync{0}: internal onFailure", cancellable ? 2 : 1)),
              std::string::npos)
        << lines[0];
  }
}

TEST_F(HttpTest, AReportIsAMultipartPostWithTheRealScreen) {
  Launch("Game_Single_FM");
  // Gives the launched scene time to be drawn before its camera is captured.
  Wait(1);
  auto& maker = NewObject().Add<ScreenShotMaker>();
  maker.cameras = {engine::Camera::main()};
  auto& control = NewObject().Add<DebugControl>();
  control.url = Serve("/upload", "thanks");
  control.SetCaptureTool(&maker);
  control.Report("it broke", true,
                 {this, [this](bool answered) { outcome = answered ? "answered" : "silent"; }});
  EXPECT_EQ(Outcome(), "answered");

  const httplib::Request request = TakeRequests().at(0);
  EXPECT_EQ(request.get_file_value("data").content, "it broke");
  EXPECT_EQ(request.get_file_value("sys_language").content, "English");
  EXPECT_NE(request.get_file_value("history_ui_panel").content.find("+$PanelGame"),
            std::string::npos);
  // The screen travels as an encoded picture in the form and must decode again on the server's
  // side.
  const auto screen = engine::Texture::Decode(request.get_file_value("screen").content);
  ASSERT_TRUE(screen);
  EXPECT_EQ(std::pair(screen->width(), screen->height()), std::pair(192, 227));
  // Counts the pixels of one row in which green clearly outweighs red. More than 50 of 192 means
  // that the real scene was captured and not a blank picture.
  int meadow = 0;
  for (int x = 0; x < 192; ++x)
    meadow += screen->GetPixel(x, 200).g > screen->GetPixel(x, 200).r + 30;
  EXPECT_GT(meadow, 50);

  DebugControl::LogWarning("odd");
  std::vector<httplib::Request> lines;
  // TakeRequests removes what it returns, so the list has to be kept at the moment it is first not
  // empty. Asking again after the wait would find nothing.
  ASSERT_TRUE(Await([&] { return !(lines = TakeRequests()).empty(); }));
  EXPECT_EQ(lines[0].get_param_value("data"), "W: odd");
}

}  // namespace
}  // namespace Jorvu
