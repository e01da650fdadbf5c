#pragma once

#include <functional>
#include <vector>

#include "engine/base/callback.h"

namespace engine {

// The answers that a stand-in owes. A phone's services never answer within the call, and neither do
// ours: each reply is given in the input phase of a later frame.
class LateReplies : public Object {
 public:
  LateReplies();

  // Replies once the seconds of real time have passed and isReady, if given, answers true.
  void After(double seconds, Callback<> reply, std::function<bool()> isReady = {});

 private:
  struct Owed {
    double dueTime;
    Callback<> reply;
    std::function<bool()> isReady;
  };

  void GiveDueReplies();

  std::vector<Owed> owed;
};

}  // namespace engine
