/*
 * Runs posted jobs one at a time on a thread that the first Post starts. One mutex guards the
 * queue and the counters, and one condition variable serves both the thread waiting for work and
 * the callers waiting for results. As jobs finish in order, a ticket is the job's number, done
 * once the finished count reaches it.
 */
#include "engine/device/background_worker.h"

#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/log.h"

namespace engine {

struct BackgroundWorker::State {
  void Run() {
    // Signals belong to the main thread, and a file size limit should only fail a write.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGXFSZ}) sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return stopping || !jobs.empty(); });
      // Stopping alone does not end the loop: jobs still in the queue are run first.
      if (jobs.empty()) return;
      std::function<void()> job = std::move(jobs.front());
      jobs.pop_front();
      // Unlocked while the job runs, so that others can post meanwhile, and so can the job itself.
      lock.unlock();
      Guarded(job);
      // What the job captured is released before it counts as finished, and outside the lock, so a
      // destructor there may use the worker.
      job = nullptr;
      lock.lock();
      ++finished;
      changed.notify_all();
    }
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> jobs;
  Ticket posted = 0;
  Ticket finished = 0;
  bool stopping = false;
  std::thread thread;
};

BackgroundWorker::BackgroundWorker() : state(std::make_unique<State>()) {}

BackgroundWorker::~BackgroundWorker() {
  {
    const std::lock_guard lock(state->mutex);
    state->stopping = true;
  }
  state->changed.notify_all();
  if (state->thread.joinable()) state->thread.join();
}

BackgroundWorker::Ticket BackgroundWorker::Post(std::function<void()> job) {
  const std::lock_guard lock(state->mutex);
  state->jobs.push_back(std::move(job));
  if (state->posted == 0) state->thread = std::thread(&State::Run, state.get());
  state->changed.notify_all();
  // Tickets begin at 1, so ticket 0 counts as done from the start.
  return ++state->posted;
}

bool BackgroundWorker::IsDone(Ticket ticket) const {
  const std::lock_guard lock(state->mutex);
  return state->finished >= ticket;
}

// A job must not wait for its own ticket, which is only reached after it returns.
void BackgroundWorker::WaitFor(Ticket ticket) const {
  std::unique_lock lock(state->mutex);
  state->changed.wait(lock, [&] { return state->finished >= ticket; });
}

void BackgroundWorker::WaitForAll() const {
  std::unique_lock lock(state->mutex);
  state->changed.wait(lock, [&] { return state->finished == state->posted; });
}

}  // namespace engine
