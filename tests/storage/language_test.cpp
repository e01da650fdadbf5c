/*
 * Plays app launches under chosen device locales and checks which language, font and texts come
 * out. The fixture sets the locale, restarts the engine and then runs the language start-up, so a
 * choice saved by one launch is there for the next. Further tests put a small text pack in place
 * of the usual one and compare button words with screen titles in the known languages.
 */
#include "engine/text/font.h"
#include "engine/text/localization.h"
#include "engine/text/text_layout.h"
#include "engine/ui/controls.h"
#include "storage/language/language_settings.h"
#include "storage/language/localization2.h"
#include "support/engine_test.h"

namespace {

using namespace Jorvu;

class LanguageTest : public EngineTest {
 protected:
  void StartOn(const char* locale) {
    config.locale = locale;
    Restart();
    LanguageSettings::Init();
  }
};

TEST_F(LanguageTest, TheDeviceChoosesFirstAndThePlayerFromThenOn) {
  StartOn("ja_JP");
  EXPECT_EQ(engine::Localization::language(), "ja");
  EXPECT_EQ(&engine::Fonts::Of(engine::FontRole::Normal), &engine::Font::Get("pixel-ja"));

  auto& selector = NewObject().Add<LanguageSelector>();
  selector.btn = selector.object().Add<engine::Button>();
  selector.language = "zh-tw";
  selector.Init(&LanguageSettings::SetLanguageCode);
  selector.btn->onClick();
  // The second launch reports Korean, yet the language picked through the button must win, so a
  // choice held only in memory would fail here.
  StartOn("ko_KR");
  EXPECT_EQ(engine::Localization::language(), "zh-tw");
}

TEST_F(LanguageTest, AnUnknownLanguageStaysStoredAndShowsAsTheFirst) {
  StartOn("fi_FI");
  EXPECT_EQ(LanguageSettings::GetLanguageCode(), "fi");
  EXPECT_EQ(engine::Localization::language(), "en");
  EXPECT_EQ(LanguageSettings::GetLanguageCodes(), engine::Localization::knownLanguages());
}

TEST_F(LanguageTest, ComposesTextsFromAReloadedPack) {
  OverrideAsset("pack.csv", "KEY,en\n@G,Hello {0}!\n@N,Bird\n");
  OverrideAsset("settings/Localization2.json", R"({"languagePackFilepath": "pack.csv"})");
  EXPECT_FALSE(engine::Localization::Has("@G"));
  // The new files are on disk, but the texts loaded at start-up still apply, so the pack's keys
  // exist only after this call.
  Localization2::ReloadData();
  // Three bars break lines and bind looser than the single bars that part a template from its
  // arguments: a|||{0}b|c||| gives the lines a, cb and an empty one. Eight arguments still fill
  // {7}, while nine leave {0} as it stands.
  const char* cases[][2] = {{"", ""},
                            {"plain {0} @N", "plain {0} @N"},
                            {"@G|@N", "Hello Bird!"},
                            {"@G|{Tom}", "Hello {Tom}!"},
                            {"@N|||plain", "Bird\nplain"},
                            {"a|||{0}b|c|||", "a\ncb\n"},
                            {"{7}|1|2|3|4|5|6|7|8", "8"},
                            {"@G|1|2|3|4|5|6|7|8|9", "Hello {0}!"}};
  for (const auto& row : cases) EXPECT_EQ(Localization2::Get(row[0]), row[1]);
  EXPECT_EQ(Localization2::Get("{1}|a"), "{1}");
  // Index 1 has no argument here. The logged error must be taken out of the list, since the
  // fixture fails a test for error lines left at its end.
  EXPECT_TRUE(TookError("{1}|a"));
}

// A button that leads to a screen calls it by the word of that screen's title, so that a player
// meets one name for one thing.
TEST_F(LanguageTest, AButtonNamesWhatItOpensAsTheTitleThere) {
  const std::pair<const char*, const char*> leadsTo[] = {
      {"@result.shop", "@shop.title"},        {"@league.shop", "@shop.title"},
      {"@league.stickers", "@shop.stickers"}, {"@result.book", "@book.title"},
      {"@league.book", "@book.title"},        {"@title.records", "@records.title"},
      {"@title.medals", "@medals.title"}};
  for (const std::string& language : engine::Localization::knownLanguages()) {
    engine::Localization::SetLanguage(language);
    for (const auto& [button, title] : leadsTo) {
      const std::string name = engine::WithoutBreakMarks(engine::Localization::Get(button));
      const std::string heading = engine::WithoutBreakMarks(engine::Localization::Get(title));
      EXPECT_NE(heading.find(name), std::string::npos)
          << language << ": " << button << " says " << name << ", " << title << " " << heading;
    }
  }
}

}  // namespace
