#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "support/play_test.h"

// A test with a real HTTP server on loopback, which records the requests that reach it.
class NetworkTest : public PlayTest {
 protected:
  NetworkTest() : port(server.bind_to_any_port("127.0.0.1")) {
    server.set_keep_alive_max_count(1);
    listener = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }

  ~NetworkTest() override {
    Quit();
    server.stop();
    listener.join();
  }

  // Answers GET and POST on the path, and gives its address.
  std::string Serve(const std::string& path, const httplib::Server::Handler& answer) {
    const auto handler = [this, answer](const httplib::Request& request,
                                        httplib::Response& response) {
      {
        const std::lock_guard lock(mutex);
        received.push_back(request);
      }
      answer(request, response);
    };
    server.Get(path, handler).Post(path, handler);
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  std::string Serve(const std::string& path, const std::string& body, int status = 200) {
    return Serve(path, [=](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, "application/octet-stream");
    });
  }

  std::vector<httplib::Request> TakeRequests() {
    const std::lock_guard lock(mutex);
    return std::exchange(received, {});
  }

  // Steps at about the pace of real time, since the peers live in it.
  bool Await(const std::function<bool()>& condition, double maxSeconds = 30) {
    return WaitUntil(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(4));
          return condition();
        },
        maxSeconds * 4);
  }

 private:
  httplib::Server server;
  int port;
  std::thread listener;
  std::mutex mutex;
  std::vector<httplib::Request> received;
};
