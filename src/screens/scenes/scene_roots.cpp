/*
 * Runs a scene's life: creation sets the engine up and ties the scene to the navigation controller
 * and the back key, and a scene change clears what it left running. Application pause and resume
 * pass through OnApplicationPause, which records and filters them, and then reach virtual
 * handlers. Those treat the sound first; game scenes then go on to push the pause panel or return
 * to the title, measuring the absence from pausedAt.
 */
#include "screens/scenes/scene_roots.h"

#include <stdexcept>

#include "engine/base/time.h"
#include "engine/loop/application.h"
#include "engine/tween/tween.h"
#include "game_data/g.h"
#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "game_data/tables/game_settings.h"
#include "game_services/startup.h"
#include "play_field/round/v_panel_game.h"
#include "presentation/navigation/navigation_tables.h"
#include "services/ads/ad_control.h"
#include "storage/messaging/event_bus.h"

using namespace Jorvu;

void SceneBase::OnCreate() {
  if (!navigationController) throw std::logic_error("No UINavigationController found.");
  G::InitEngineSetting();
  object().Add<BackButtonController>().Init(this);
  navigationController->onBeforeChangeScene.Add({this, &SceneBase::OnBeforeChangeScene});
  navigationController->OnChangeScene();
  OnAwake();
}

void SceneBase::OnBeforeChangeScene() {
  EventBus::Clear();
  engine::Tweens::KillAll();
}

// While a panel is open the key belongs to the top one: if it refuses to go back, the press is
// spent and the scene stays.
void SceneBase::GoBack() {
  if (navigationController->hasOpenedPanel()) {
    const auto top = navigationController->topPanel();
    if (top->CanGoBack()) top->GoBack();
  } else if (const SceneInfo* info = UINavigationController::scene()) {
    info->canGoBack ? navigationController->ChangeScene(info->backScene)
                    : engine::Application::Quit();
  }
}

void SceneBase::OnApplicationPause(bool paused) {
  if (paused) {
    pausedAt = engine::Time::realtimeSinceStartup();
  } else if (!G::isPaused() && G::isFirstLoaded()) {
    return G::SetFirstLoaded(false);  // A resume that only reports the launch.
  }
  G::SetPaused(paused);
  OnProc_ApplicationPause(paused);
}

void SceneBase::OnProc_ApplicationPause(bool paused) {
  paused ? ProcApplicationPause() : ProcApplicationResume();
}

void SceneBase::ProcApplicationPause() { SoundUtil::Pause(); }
void SceneBase::ProcApplicationResume() { SoundUtil::Resume(); }

void SceneSplash::OnAwake() { GameData::instance().UpdateSound(); }

void SceneSplash::ProcApplicationResume() {
  if (!G::isOpenedAds()) SceneBase::ProcApplicationResume();
}

void SceneTitle::OnAwake() {
  SceneSplash::OnAwake();
  AdControl::instance().FetchAll();
}

void SceneGame::OnAwake() {
  GameData::instance().UpdateSound();
  GameData::instance().ResetInGameData();
  AdControl::instance().FetchAll();
}

void SceneGame::GoBack() {
  if (navigationController->hasOpenedPanel()) return SceneBase::GoBack();
  navigationController->PushPanel(PanelType::PAUSE);
}

void SceneGame::ProcApplicationPause() {
  SceneBase::ProcApplicationPause();
  // A panel lying over the game fails this cast, so a second application pause does not stack
  // another pause panel.
  const bool gameIsOnTop = dynamic_cast<VPanelGame*>(navigationController->topPanel().get());
  if (gameIsOnTop && pausesWithApplication() && !navigationController->isChangingScene()) {
    navigationController->PushPanel(PanelType::PAUSE);
  }
}

void SceneGame::ProcApplicationResume() {
  // Returning before the check below keeps the time spent in an ad from counting as absence.
  if (G::isOpenedAds()) return;
  SceneBase::ProcApplicationResume();
  const double awayFor = engine::Time::realtimeSinceStartup() - pausedAt;
  // With a limit of 300, an absence of 301 abandons the round and one of 300 does not. Without the
  // test of pausedAt, a resume with no pause before it would count the whole time since startup.
  if (pausedAt > 0 && awayFor > 0 && awayFor > GameSettings::instance().timeLimitSceneToTitle) {
    navigationController->ChangeSceneToTitle();
  }
}

bool SceneGameSingle::pausesWithApplication() const { return G::usePausePanel(); }
