/*
 * Builds the developer console on the title screen and the panel for looking at birds.
 * AddDevConsole creates the widgets, stores them in the fields of PanelTitle and binds the buttons
 * to its methods, so this code holds only layout and wiring. It has to run before
 * PanelTitle::OnAwake, which hides both the console and the button that opens it.
 */
#include "engine/base/format.h"
#include "engine/device/device.h"
#include "presentation/kit/kit_screens.h"
#include "screens/title/panel_title.h"
#include "screens/title/test_panels.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// Only developers read these screens, so their texts are not translated.

namespace {

// Centre of a cell in a grid of three columns, with column 1 in the middle of the card. Cell(0, 0)
// is (-312, 436) and Cell(2, 4) is (312, -108). Buttons of 296 by 120 leave gaps of 16 both ways.
Vec2 Cell(int column, int row) { return {312 * (column - 1), 436 - 136 * row}; }

// Both labels are placed relative to the centre of the box: the status spans 28 to 68 and the log
// -64 to 24, inside the box's 80 either way.
TestAdStatus& AdStatus(SceneObject& card, std::string name, Vec2 position) {
  SceneObject& well = kit::Box(card, std::move(name), "card-inset", position, {296, 160}).object();
  auto& status = well.Add<TestAdStatus>();
  status.lblStatus = kit::Text(well, "lblStatus", {}, {0, 48}, {272, 40}, kit::Caption);
  status.lblLogs = kit::Text(well, "lblLogs", {}, {0, -20}, {272, 88}, kit::Body.Sized(36));
  return status;
}

}  // namespace

void AddDevConsole(PanelTitle& panel) {
  SceneObject& console = panel.object().AddChild("devConsole");
  console.Add<engine::Panel>().depth = 2;
  panel.devConsole = console;
  // The button belongs to the title and not to the console, so it does not vanish when the console
  // is closed.
  panel.btnConsole = kit::IconButton(panel.object(), "btnConsole", "icon-flag", {-448, -580});
  // The capture refers to the console object itself and not to the local name, so it stays valid
  // after this function returns.
  panel.btnConsole->onClick.Add({&console, [&console] { console.SetActive(true); }});

  SceneObject& card = kit::Card(console, "Console", {1016, 1200});
  kit::CloseButton(card).onClick.Add({&console, [&console] { console.SetActive(false); }});
  // Creates a button in its cell, binds it to a method of the title panel and returns its address
  // for the matching field.
  const auto add = [&](const char* name, const char* text, int column, int row,
                       void (PanelTitle::*handler)()) {
    engine::Button& button =
        kit::Button(card, name, text, Cell(column, row),
                    {kit::Secondary.sprite, kit::Bright.Sized(36)}, {296, 120});
    button.onClick.Add({&panel, handler});
    return &button;
  };
  using T = PanelTitle;
  panel.btnPlaySF3A = add("btnPlaySF3A", "Three copies", 0, 0, &T::OnClick_PlaySF3A);
  panel.btnPlaySF3B = add("btnPlaySF3B", "Three targets", 1, 0, &T::OnClick_PlaySF3B);
  panel.btnPlaySFM = add("btnPlaySFM", "Counting", 2, 0, &T::OnClick_PlaySFM);
  panel.btnPlayMF1G1 = add("btnPlayMF1G1", "League 1", 0, 1, &T::OnClick_PlayMF1G1);
  panel.btnPlayMF1G2 = add("btnPlayMF1G2", "League 2", 1, 1, &T::OnClick_PlayMF1G2);
  panel.btnPlayMF1G3 = add("btnPlayMF1G3", "League 3", 2, 1, &T::OnClick_PlayMF1G3);
  panel.btnTestCoin = add("btnTestCoin", "Add coins", 0, 2, &T::OnClick_TestCoin);
  panel.btnTestItem = add("btnTestItem", "Add items", 1, 2, &T::OnClick_TestItem);
  panel.btnTestBirds = add("btnTestBirds", "All birds", 2, 2, &T::OnClick_TestBirds);
  panel.btnShowCP = add("btnShowCP", "Show promotion", 0, 3, &T::OnClick_ShowCP);
  panel.btnHideCP = add("btnHideCP", "Hide promotion", 1, 3, &T::OnClick_HideCP);
  panel.btnAdTestInterstitial =
      add("btnAdTestInterstitial", "Interstitial", 0, 4, &T::OnClick_AdTestInterstitial);
  panel.btnAdTestRewardVideo =
      add("btnAdTestRewardVideo", "Reward video", 1, 4, &T::OnClick_AdTestRewardVideo);
  panel.btnAdTestSuite = add("btnAdTestSuite", "Ad test suite", 2, 4, &T::OnClick_AdTestSuite);
  // The box is 40 taller than a button, so its centre sits 20 lower. Its top is then at -184,
  // which keeps the gap of 16 below row 4, whose buttons end at -168.
  panel.statusInterstitial = AdStatus(card, "statusInterstitial", Cell(0, 5) - Vec2(0, 20));
  panel.statusRewardVideo = AdStatus(card, "statusRewardVideo", Cell(1, 5) - Vec2(0, 20));

  const engine::Device::Package& game = engine::Device::package();
  panel.lblAppInfo =
      kit::Text(card, "lblAppInfo",
                engine::Format("{0} {1} ({2})", game.name, game.version, game.buildNumber),
                {0, -468}, {920, 56}, kit::Caption);
}

void BuildTestBirdsPanel(SceneObject& root) {
  auto& panel = root.Add<PanelTestBirds>();
  kit::Screen(root, Jorvu::PanelBackdropType::Transparent);
  panel.sprBg = kit::Image(root, "sprBg", "white");
  panel.sprBg->SetAnchors(engine::Anchors::Fill(32));
  panel.bgColors = {Color::FromRgb(0x7fc241), kit::kCream, engine::kWhite, Color::FromRgb(0x808080),
                    engine::kBlack};
  // The first entry of bgColors is also the colour shown at the start, so reordering the list
  // changes it.
  panel.sprBg->color = panel.bgColors.front();
  panel.container = root.AddChild("container");
  // One species to a row.
  panel.s = 3;
  panel.xs = 42;
  panel.ys = 34;
  // Derived from xs, which must be set first: 7 * 42 = 294, and half of that, 147, goes into ox.
  panel.xm = 7 * panel.xs;
  panel.ox = panel.xm / 2;
  panel.oy = 236;
  panel.btnClose = kit::IconButton(kit::Pinned(root, "top", engine::Pivot::TopRight, {-80, -72}),
                                   "btnClose", "icon-close", {}, kit::Danger, {104, 104});
}
