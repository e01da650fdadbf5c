#pragma once

namespace Jorvu {
class UINavigationController;
}

// Opens the games service's screens from one of the game's. Taps are blocked meanwhile, and the
// wait panel shows while a sign-in runs.
namespace SocialHelper {

void OpenLeaderboard(Jorvu::UINavigationController& navigator);
void OpenAchievement(Jorvu::UINavigationController& navigator);

}  // namespace SocialHelper
