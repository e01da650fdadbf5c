#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// One thread that runs jobs in the order they were posted, for work that a frame must not wait for.
// The thread starts with the first job. Safe to use from any thread.
class BackgroundWorker {
 public:
  // Names a posted job.
  using Ticket = uint64_t;

  BackgroundWorker();
  // Runs the jobs that are still waiting. Declare a worker after the members that its jobs use.
  ~BackgroundWorker();

  // An exception that leaves the job is logged.
  Ticket Post(std::function<void()> job);
  bool IsDone(Ticket ticket) const;
  void WaitFor(Ticket ticket) const;
  void WaitForAll() const;

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace engine
