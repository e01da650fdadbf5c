// What the player data does through the navigator: level-up panels, and a restore's way to the
// title.

#include "engine/assets/resources.h"
#include "engine/scene/scenes.h"
#include "engine/ui/widget.h"
#include "game_data/game.h"
#include "game_data/game_data.h"
#include "game_services/achieve_helper.h"
#include "game_services/startup.h"
#include "presentation/navigation/navigation_controller.h"
#include "services/ads/ad_control.h"
#include "services/snapshot/data_snapshot.h"
#include "storage/device/device_util.h"
#include "storage/language/language_settings.h"
#include "storage/language/localization2.h"
#include "support/engine_test.h"

namespace {

using namespace Jorvu;
using Ints = std::vector<int>;

// Serves both as the panel at the bottom of each scene and as the template of the level-up panel.
void BuildPanel(engine::SceneObject& root) {
  root.Add<UIPanelController>().uiPanel = root.Add<engine::Panel>();
}

void BuildScene(engine::SceneObject& root) {
  engine::SceneObject::Create("root", &root, BuildPanel);
  root.Add<UINavigationController>();
}

class NavigatorTest : public EngineTest {
 protected:
  // The level-up panel is pointed at the plain template and the title at a scene built here, so
  // the navigator can run without the shipped panels and scenes.
  NavigatorTest() {
    OverrideAsset("settings/PanelTemplates.json",
                  R"({"templates": [{"name": "levelup", "template": "Plain"}]})");
    OverrideAsset(
        "settings/SceneInfos.json",
        R"({"titleSceneType": "Title", "scenes": [{"name": "Title", "sceneName": "Title"}]})");
    Start();
  }

  // Registers the builders again after each Restart, and before the scene that needs them is
  // loaded. The closing wait lets that scene settle before a test uses its navigator.
  void Start() {
    Restart();
    engine::Resources::Register("Plain", BuildPanel);
    engine::Scenes::Register("Title", BuildScene);
    engine::Scenes::Register("Game", BuildScene);
    G::InitEngineSetting();
    engine::Scenes::Load("Game");
    Wait(0.5);
  }

  static GameData& data() { return GameData::instance(); }
  static UINavigationController& navigator() { return *UINavigationController::instance(); }

  // A data folder of its own plays the part of the other device.
  TempFolder secondInstall;
};

TEST_F(NavigatorTest, NewBirdsAreGrantedAtOnceAndShownOneAfterTheOther) {
  int resumed = 0;
  const engine::Callback<> resume{this, [&] { ++resumed; }};
  // Without new birds there is nothing to open. The call returns false and leaves resume uncalled,
  // as the count of 0 in the loop below confirms.
  EXPECT_FALSE(AchieveHelper::OpenRewardFeedback(navigator(), resume));
  ASSERT_TRUE(AchieveHelper::OpenRewardFeedback(navigator(), {1004, 2001}, resume));
  // Both birds are granted before the first panel has been closed, so leaving in between would not
  // lose the second.
  EXPECT_EQ(data().GetNewCharacters(), (Ints{1004, 2001}));

  for (const int id : {1004, 2001}) {
    Wait(0.5);
    // The two panels are the scene's own and one level-up panel. A third would mean that both
    // birds were shown at once.
    ASSERT_EQ(navigator().panels().size(), 2u);
    EXPECT_EQ(data().lastUnlockedBird, UnitData(id));
    EXPECT_EQ(resumed, 0);
    navigator().topPanel()->Close();
  }
  Wait(0.5);
  EXPECT_EQ(navigator().panels().size(), 1u);
  EXPECT_EQ(resumed, 1);
}

TEST_F(NavigatorTest, ASnapshotMovesToAnotherInstallAndSurvivesItsNextStart) {
  // Eight finds earn 2001 with the fifth and also 1004, the two birds that follow the first three
  // in the list checked at the end.
  for (int i = 0; i < 8; ++i) AchieveHelper::SetRewards(AchieveHelper::SetFound(1, 1));
  data().IncrCoin(1234);
  data().AddSticker(9);
  data().IncrRewardAdViewCount(11);
  data().IncrCrossPromotionCount("common");
  data().ToggleBGM();
  Game::MakeProfile();
  LanguageSettings::SetLanguageCode("ja");
  AdControl::instance().SetGDPRConsent(true);
  const std::string code = Game::UDID();
  // Taken as text before the folder changes, so that nothing but this string links the two
  // installs.
  const std::string text = data().SerializeData().ToString();

  config.dataFolder = secondInstall.path();
  config.seed = 2;
  Start();
  const std::string install = DeviceUtil::GetUniqueIdentifier();
  DataSnapshot snapshot;
  ASSERT_TRUE(snapshot.Parse(text));
  ASSERT_TRUE(snapshot.HasKey("_JV_"));
  // The snapshot carries the identifier of the install it came from. The restore must not put it
  // in place of the new one, which is compared again after the next start.
  ASSERT_NE(snapshot.GetString("_JV_"), install);
  // Fetched before the restore, to show that the new value reaches an object that is already in
  // use instead of a replacement.
  const auto boundCoins = data().GetData("COIN");

  DataSnapshot damaged = snapshot;
  // The name leads out of the data folder. The language is still "en" after the refusal, although
  // the snapshot holds "ja", so the snapshot was refused before its language was applied.
  damaged.SetFileContents("../outside", "", false);
  EXPECT_THROW(data().DeserializeData(damaged), std::invalid_argument);
  EXPECT_EQ(LanguageSettings::GetLanguageCode(), "en");

  data().DeserializeData(snapshot);
  EXPECT_EQ(std::any_cast<int>(boundCoins->Value()), 1234);
  EXPECT_EQ(Localization2::Get("@bird.1"), "ヒヨコ");
  // This is the ninth find of the bird, which gives the score of 9 below. The birds that the
  // earlier finds earned must count as already granted.
  EXPECT_EQ(AchieveHelper::SetFound(1, 1), Ints{}) << "restored birds were announced again";
  EXPECT_TRUE(WaitUntil([] { return engine::Scenes::activeName() == "Title"; }));

  // Everything from here on is read in a new run, so it has to have reached the second folder.
  Start();
  Game::MakeProfile();
  EXPECT_EQ(DeviceUtil::GetUniqueIdentifier(), install);
  EXPECT_EQ(Game::UDID(), code);
  EXPECT_EQ(data().GetCoin(), 1234);
  EXPECT_EQ(data().GetCharacters(), (Ints{1001, 1002, 1003, 2001, 1004}));
  EXPECT_EQ(data().GetStickers(), Ints{9});
  EXPECT_EQ(data().GetRewardAdViewCount(11), 1);
  // The counter was raised to 1 before the snapshot, but it does not move with the player and
  // stays 0 here.
  EXPECT_EQ(data().GetCrossPromotionCount("common"), 0);
  EXPECT_FALSE(std::any_cast<bool>(data().GetData("SETTING_USE_BGM")->Value()));
  EXPECT_EQ(AchieveHelper::GetAchieveItemScore(1001), 9);
  EXPECT_TRUE(AdControl::instance().GetGDPRConsent());
  EXPECT_EQ(data().SerializeData().revision, 1);
  Quit();
}

}  // namespace
