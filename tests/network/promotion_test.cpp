/*
 * Runs the title's cross promotion against a local HTTP server that hands out a JSON catalogue and
 * a video clip. The addresses go into the game settings before the title is launched; the widget
 * then fetches, and reports through an event whether it plays. Further tests call the catalogue's
 * check, cache and parser directly, with restarts between to show what outlives a run.
 */
#include "engine/assets/asset_files.h"
#include "engine/base/format.h"
#include "engine/device/device.h"
#include "engine/device/program.h"
#include "engine/scene/scenes.h"
#include "game_data/tables/game_settings.h"
#include "game_services/widget_cross_promotion.h"
#include "network/network_test.h"
#include "presentation/navigation/navigation_controller.h"
#include "services/http/request_util.h"

namespace Jorvu {
namespace {

class PromotionTest : public NetworkTest {
 protected:
  // Gives the clip's bytes, one second of a moving test pattern at 15 frames a second. The file
  // itself stays behind in dataFolder.
  std::string MakeVideo() {
    const std::string path = dataFolder.path() + "/made.mp4";
    engine::RunProgram("ffmpeg", {"-f", "lavfi", "-i", "testsrc=duration=1:size=256x144:rate=15",
                                  "-pix_fmt", "yuv420p", path});
    return engine::ReadFile(path).value();
  }

  // Opens the title with a catalogue of one app, and waits for the widget's verdict.
  bool OpenTitleWith(const std::string& video,
                     const std::string& link = "https://example.com/app") {
    const std::string entry =
        R"({"n": "Sky Hop", "l": ")" + link + R"(", "c": ")" + Serve("/clip.mp4", video) + R"("})";
    GameSettings::instance().useCrossPromotion = true;
    GameSettings::instance().crossPromotionDataUri =
        Serve("/catalogue", R"({"p": [)" + entry + "]}");
    Launch("Title");
    widget = engine::Scenes::Find("Title")->GetInChildren<WidgetCrossPromotion>(
        engine::SceneObject::Search::All);
    widget->onInitialized().AddListener({this, [this](bool playing) { plays = playing; }});
    engine::Device::onLinkOpened().Add(
        {this, [this](const std::string& url) { opened.push_back(url); }});
    // If no verdict comes, this line fails the test, so the false returned below cannot pass for a
    // widget that declined to play.
    EXPECT_TRUE(Await([&] { return plays.has_value(); }));
    EXPECT_EQ(widget->object().activeSelf(), plays);
    return plays.value_or(false);
  }

  bool Check(const std::string& url) {
    std::optional<bool> hasData;
    PromotionControl::CheckData(url, {this, [&](bool answer) { hasData = answer; }});
    // A timeout stops at the first operand, so an empty answer is not dereferenced.
    return Await([&] { return hasData.has_value(); }) && *hasData;
  }

  engine::Ref<WidgetCrossPromotion> widget;
  std::optional<bool> plays;
  std::vector<std::string> opened;
};

TEST_F(PromotionTest, TheTitleLoopsARealVideoAndOpensItsLink) {
  ASSERT_TRUE(OpenTitleWith(MakeVideo()));
  // Goes past the clip's one second, so a frame that still changes in the next 0.3 s (four or five
  // frames) can only come from a loop.
  Wait(1.5);
  const std::string frame = widget->texVideo->texture->EncodePng();
  Wait(0.3);
  EXPECT_NE(widget->texVideo->texture->EncodePng(), frame) << "it still moves after its one second";
  EXPECT_TRUE(ShowsLabel("Sky Hop"));
  Look("title-promotion");
  Tap("btnOpen");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/app"});
}

TEST_F(PromotionTest, ALinkThatIsNoWebPageStaysShut) {
  // The video still plays with such a link; only the tap on it must open nothing.
  ASSERT_TRUE(OpenTitleWith(MakeVideo(), "mailto:someone@example.com"));
  Tap("btnOpen");
  EXPECT_TRUE(opened.empty());
}

TEST_F(PromotionTest, APlaylistThatPointsAtAnotherFileDoesNotPlay) {
  // Called for the file it leaves in dataFolder, which is the one that the playlist names.
  MakeVideo();
  EXPECT_FALSE(OpenTitleWith("ffconcat version 1.0\nfile made.mp4\n"));
}

TEST_F(PromotionTest, WithoutTheVideoModuleTheWidgetStaysHidden) {
  RequestUtil::ByteAsync(Serve("/warm-up", ""));  // Loads the HTTP module while it can be found.
  // From here on modules are looked for in the data folder, while the HTTP module is already
  // loaded and can still fetch the catalogue.
  engine::CurrentRun().modulesFolder = dataFolder.path();
  EXPECT_FALSE(OpenTitleWith(MakeVideo()));
}

TEST_F(PromotionTest, AWidgetThatGoesDuringItsFetchLetsGoOfTheBlocker) {
  GameSettings::instance().useCrossPromotion = true;
  GameSettings::instance().crossPromotionDataUri =
      Serve("/late", [](const auto&, httplib::Response& response) {
        // Keeps the catalogue unanswered for a second, so that the widget is destroyed in the
        // middle of its fetch.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        response.set_content(R"({"p": []})", "application/json");
      });
  Launch("Title");
  engine::SceneObject& shelf =
      engine::Scenes::Find("Title")
          ->GetInChildren<WidgetCrossPromotion>(engine::SceneObject::Search::All)
          ->object()
          .parent()
          ->AddChild("shelf");
  // The shelf stays inactive until useBlockerPanel is set, so the widget already has the flag when
  // it becomes active.
  shelf.SetActive(false);
  WidgetCrossPromotion& blocking =
      AddCrossPromotion(shelf, {}, WidgetCrossPromotion::Location::title);
  blocking.useBlockerPanel = true;
  shelf.SetActive(true);
  ASSERT_TRUE(UINavigationController::instance()->isOpenedBlocker());
  blocking.DestroyWithScene();
  Step();
  EXPECT_FALSE(UINavigationController::instance()->isOpenedBlocker());
}

TEST_F(PromotionTest, TheCatalogueIsCachedUntilItsAddressChanges) {
  const std::string document = R"({"p": [{"a": "game.plumage"}, {"i": "other", "w": -3}]})";
  // Both addresses serve the same document, so only the address can make the cache give way.
  const std::string today = Serve("/today", document), tomorrow = Serve("/tomorrow", document);
  ASSERT_TRUE(Check(today));
  EXPECT_EQ(PromotionControl::Get(false).value().appId, "other");
  Restart();
  EXPECT_TRUE(Check(today));
  // Two checks with a restart between them made one request: the second was answered from the
  // cache.
  EXPECT_EQ(TakeRequests().size(), 1u);
  Restart();
  EXPECT_TRUE(Check(tomorrow));
  // Storing the catalogue of the new address has dropped that of the old one.
  EXPECT_FALSE(RequestUtil::IsCached(today));
}

TEST_F(PromotionTest, OneBadEntrySpoilsTheCatalogue) {
  // Numbers and text may stand in for each other: the name 7 is accepted and the weight "4" reads
  // as 4. An entry without fields is valid too.
  EXPECT_EQ(PromotionControl::Parse(R"({"p": [{"n": 7, "w": "4"}, {}]})").at(0).weight, 4);
  // In the cases with a list, one wrong entry empties the whole result, even where a valid {}
  // comes before it.
  for (const char* text : {"", "[]", R"({"p": 1})", R"({"p": [{}, 1]})",
                           R"({"p": [{}, {"n": null}]})", R"({"p": [{"w": "x"}]})"}) {
    EXPECT_TRUE(PromotionControl::Parse(text).empty()) << text;
  }
}

}  // namespace
}  // namespace Jorvu
