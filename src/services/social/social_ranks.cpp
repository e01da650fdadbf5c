/*
 * Puts leaderboard requests in a queue and passes them to SocialControl one at a time. Fetch
 * answers from the stored pages when it can; otherwise the request waits until StartNext takes it,
 * and each answer starts the next one.
 */
#include "services/social/social_ranks.h"

#include <deque>

#include "engine/base/per_run.h"

namespace Jorvu::SocialRanks {
namespace {

using Page = std::optional<SocialControl::UserRanks>;

struct LeaderboardInfo {
  std::string id;
  int from;
  int count;
  OnFetched onFetched;
};

class Fetcher : public engine::Object {
 public:
  void Fetch(LeaderboardInfo request) {
    // Pages are stored by id alone, so a later request gets the stored page whatever range it asks
    // for.
    if (const auto cached = data.find(request.id); cached != data.end()) {
      return request.onFetched(cached->second);
    }
    if (!SocialControl::instance().canUse() || request.id.empty()) {
      // Not stored, so the same leaderboard can be fetched once the player has signed in.
      return request.onFetched(std::nullopt);
    }
    for (const LeaderboardInfo& waiting : queue) {
      if (waiting.id == request.id) return;
    }
    queue.push_back(std::move(request));
    StartNext();
  }

 private:
  void StartNext() {
    if (isRunning || queue.empty()) return;
    isRunning = true;
    const LeaderboardInfo request = std::move(queue.front());
    queue.pop_front();
    const auto onPage = [this, request](const Page& page) {
      // Stored before the callback runs, so a Fetch for the same id from inside it is answered at
      // once.
      data[request.id] = page;
      engine::Guarded([&] { request.onFetched(page); });
      isRunning = false;
      StartNext();
    };
    SocialControl::instance().LoadScores(request.id, request.from, request.count, {this, onPage});
  }

  std::map<std::string, Page> data;
  std::deque<LeaderboardInfo> queue;
  bool isRunning = false;
};

}  // namespace

void Fetch(const std::string& id, int from, int count, OnFetched onFetched) {
  engine::PerRun<Fetcher>().Fetch({id, from, count, std::move(onFetched)});
}

}  // namespace Jorvu::SocialRanks
