#pragma once

#include <string>

#include "engine/base/format.h"

// Who sits in one seat of a league match.
struct UserProfile {
  // The seat, 1 to 4.
  int userIndex = 0;
  // False for a simulated opponent.
  bool isMe = false;
  // The six-character player code, shown after a "#".
  std::string nickname;
  // -1 for none.
  int sticker = 0;

  std::string ToString() const {
    return engine::Format("[USER {0}] #{1}, s={2}, {3}", userIndex, nickname, sticker,
                          isMe ? "ME" : "AI");
  }
};
