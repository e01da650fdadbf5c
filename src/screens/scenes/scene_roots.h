#pragma once

#include "presentation/navigation/navigation_controller.h"

// The root of a scene. It starts the game up if this is the first scene, fades the scene in,
// answers the back key, and turns the application's pause and resume into the game's rules.
class SceneBase : public engine::Component, public Jorvu::IBackButtonTarget {
 public:
  bool CanGoBack() override { return true; }
  // Goes to the top panel; without one it leaves the scene, or the game.
  void GoBack() override;
  void OnProc_ApplicationPause(bool paused);

  engine::Ref<Jorvu::UINavigationController> navigationController;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override { OnStart(); }
  void OnApplicationPause(bool paused) override;

  virtual void OnAwake() {}
  virtual void OnStart() {}
  // Subscriptions and tweens never outlive their scene.
  virtual void OnBeforeChangeScene();
  virtual void ProcApplicationPause();
  virtual void ProcApplicationResume();

  // Real time at this scene's latest pause; 0 without one.
  double pausedAt = 0;
};

// A scene without a game in it.
class SceneSplash : public SceneBase {
 protected:
  void OnAwake() override;
  // An ad that is open restores the sound itself.
  void ProcApplicationResume() override;
};

class SceneTitle : public SceneSplash {
 protected:
  void OnAwake() override;
};

// A scene whose root panel is a round controller. The back key pauses its game, and a game that was
// left in the background too long is abandoned.
class SceneGame : public SceneBase {
 public:
  void GoBack() override;

 protected:
  void OnAwake() override;
  void ProcApplicationPause() override;
  void ProcApplicationResume() override;
  virtual bool pausesWithApplication() const = 0;
};

class SceneGameSingle : public SceneGame {
 protected:
  bool pausesWithApplication() const override;
};

class SceneGameMulti : public SceneGame {
 protected:
  bool pausesWithApplication() const override { return true; }
};
