#pragma once

#include <string>

#include "engine/base/object.h"

namespace playtest {

// A record, on standard error, of every state that a save may rightly hold. It is taken from memory
// and printed before the disk hears of that state, so it is complete wherever the process is
// killed.
//
//   Loaded: DIGEST          all the preferences, before the game has touched them
//   State: DIGEST PLAYER    the preferences and the player's belongings, after a frame changed them
class SaveTrace : public engine::Object {
 public:
  // Must come before any other use of the preferences, to be ahead of them at each frame's end.
  SaveTrace();

 private:
  void Record();

  std::string last;
};

}  // namespace playtest
