#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "presentation/navigation/panel_base.h"

class BirdSprite;

// For artists: every bird in colour and in gray, on a background that changes with each tap.
class PanelTestBirds : public PanelBase {
 public:
  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::Sprite> sprBg;
  std::vector<engine::Color> bgColors;
  engine::Ref<engine::SceneObject> container;
  // The container's scale.
  float s = 8;
  // Inside it, the first picture stands at (-ox, oy) and the others follow in steps of xs and ys. A
  // row is at most xm long; ym does not limit the rows.
  float ox = 450, oy = 500;
  float xs = 80, ys = 80;
  float xm = 900, ym = 1000;
  int bgIndex = 0;

 protected:
  void OnStart() override;
  void OnClose() override;

 private:
  void LayOutBirds();
  void NextBackground();
  void OnClick_Close();

  std::vector<engine::Ref<BirdSprite>> birds;
};

// The status line and the log of one of the console's ad tests.
class TestAdStatus : public engine::Component {
 public:
  void SetStatus(std::string text) { lblStatus->SetText(std::move(text)); }
  void SetLog(std::string text) { lblLogs->SetText(std::move(text)); }
  void AppendLog(const std::string& text) { SetLog(lblLogs->text() + "\n" + text); }
  void ClearLog() { SetLog({}); }

  engine::Ref<engine::Label> lblStatus, lblLogs;
  // When set, the status follows it: whether an ad is loaded.
  std::function<bool()> getAdStatus;

 protected:
  void OnFrame() override;
};

void BuildTestBirdsPanel(engine::SceneObject& root);
