#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct DesktopGame {
  std::string title;
  // The player's data lives in the folder of this name under $XDG_DATA_HOME.
  std::string dataFolderName;
  std::string iconAtlas, iconSprite;
  // Which keys of the save are the game's.
  std::function<bool(std::string_view)> isSaveKey;
  // Registers the game's resources and asks for its first scene.
  std::function<void()> start;
  // Called after each frame has reached the window, with the seconds of work that it took.
  std::function<void(double seconds)> afterFrame;
};

// Runs the game in a window until it quits, the window closes or the process is asked to end.
// Answers the exit status; what keeps the game from starting is told in one line.
int RunOnDesktop(const DesktopGame& game);

}  // namespace engine
