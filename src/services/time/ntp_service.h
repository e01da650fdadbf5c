#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/scene/singletons.h"

namespace Jorvu {

// Keeps the score of each time server between runs.
class NTPService : public SingletonMB<NTPService> {
 public:
  static constexpr std::string_view NTP_SERVER_SCORE = "_NTP_SERVER_SCORE";

  // Loads the stored scores.
  void Init();

 private:
  // By host, in the order the hosts were first scored.
  std::vector<std::pair<std::string, int>> scores;
};

}  // namespace Jorvu
