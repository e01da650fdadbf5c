#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"

// A folder that is removed, with all in it, when this object goes.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::string& path() const { return folder; }

 private:
  std::string folder;
};

// Gives each test a fresh engine without a display, on an empty data folder and the baked assets.
// An error line that the test does not claim with TakeErrors or TookError fails it. The fixture is
// an Object, so `{this, [&] { ... }}` makes a callback.
class EngineTest : public testing::Test, public engine::Object {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  EngineTest();
  ~EngineTest() override;

  // Quits and starts again on the same data folder, with `config` as it is now.
  void Restart();
  void Quit();
  void Step(int frames = 1);
  void Wait(double seconds);
  // Steps until the condition holds; false when it did not within the time.
  bool WaitUntil(const std::function<bool()>& condition, double maxSeconds = 10);

  static engine::SceneObject& NewObject(std::string name = "object",
                                        const engine::Builder& build = {});

  // Lays a file over the baked assets for this test only. Call it before the file is first read.
  void OverrideAsset(const std::string& path, const std::string& content);

  // The error lines logged since the last call.
  std::vector<std::string> TakeErrors();
  // Claims the error lines that contain the text; false when there were none.
  bool TookError(const std::string& text);

  TempFolder dataFolder;
  engine::RunConfig config;
  std::unique_ptr<engine::Engine> run;
  std::vector<std::string> warnings;

 private:
  std::unique_ptr<TempFolder> ownAssets;
  std::vector<std::string> errors;
};
