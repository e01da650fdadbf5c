#include "app/app.h"
#include "engine/assets/resources.h"
#include "engine/scene/scenes.h"
#include "presentation/kit/kit_screens.h"
#include "screens/device/ad_screens.h"
#include "screens/device/games_service_screens.h"

namespace Resources = engine::Resources;
namespace Scenes = engine::Scenes;

void RegisterResources() {
  Resources::Register("Backdrops/Transparent", kit::BuildTransparentBackdrop);
  Resources::Register("Backdrops/Gray", kit::BuildGrayBackdrop);
  Resources::Register("Backdrops/Black", kit::BuildBlackBackdrop);

  // The splash, the title and what opens from it.

  // The field and the single-player games.

  // What opens over a game.

  // The shop and the bird book.

  // The league.

  // The screens of the device's stand-ins.
  Resources::Register(engine::DeviceScreen::kAdvert, BuildAdvertScreen);
  Resources::Register(engine::DeviceScreen::kAdTestSuite, BuildAdTestSuiteScreen);
  Resources::Register(engine::DeviceScreen::kLeaderboards, BuildLeaderboardScreen);
  Resources::Register(engine::DeviceScreen::kAchievements, BuildAchievementScreen);
}
