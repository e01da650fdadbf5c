/*
 * Plays the game from a test and judges what its screens show. The waiting helpers step the engine
 * until a condition read from the live scene holds, and otherwise throw with a dump of the game
 * state, so a test stops at the step that went wrong. Look takes the other path: it gathers the
 * phrases of each language, shows the same moment of the game in each language and window shape,
 * and lets CheckTexts report on the visible labels. A scene with a navigation controller must be
 * loaded before a panel or scene is awaited.
 */
#include "support/play_test.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>

#include "app/app.h"
#include "engine/base/format.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/loop/application.h"
#include "engine/render/scene_drawing.h"
#include "engine/scene/scenes.h"
#include "engine/text/localization.h"
#include "engine/text/text_layout.h"
#include "play_field/round/v_panel_game.h"
#include "playtest/screen_view.h"
#include "presentation/navigation/navigation_controller.h"
#include "presentation/navigation/scene_overlays.h"
#include "storage/language/language_settings.h"

using namespace engine;

namespace {

// A label designed smaller than this is held to its own size instead: one set to 40 may shrink to
// 28, but one set to 24 must stay at 24.
constexpr int kSmallestReadableFont = 28;

bool Contains(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

Jorvu::UINavigationController* Navigator() {
  return Scenes::FindFirst<Jorvu::UINavigationController>();
}

// Only two opposite corners are mapped, which is enough for an object that is moved and scaled but
// not turned.
Rect WindowArea(const SceneObject& object, const Rect& local) {
  return Rect::Between(playtest::WindowPointOf(object, local.min()),
                       playtest::WindowPointOf(object, local.max()));
}

Rect PrintedArea(Label& label) { return WindowArea(label.object(), label.printedRect()); }

std::string CodeOf(char32_t character) { return Format("U+{0:X4}", character); }

// What a reader would stumble over where the layout ended a line, if anything.
std::optional<std::string> BadLineEnd(const TextLayout::Line& line, const TextLayout::Line& next) {
  using Ending = TextLayout::Ending;
  // The text itself asks for this break, so the layout cannot have chosen it badly.
  if (line.ending == Ending::Paragraph) return {};
  if (line.ending == Ending::Split) return "splits a word";
  // An empty line has no first or last character to look at, and front or back on it would be
  // undefined.
  if (line.text.empty() || next.text.empty()) return {};
  const char32_t last = line.text.back(), first = next.text.front();
  if (!LineEdges::MayBegin(first)) return "a line begins with " + CodeOf(first);
  if (LineEdges::IsOpening(last)) return "a line ends with " + CodeOf(last);
  // A digit may not be cut off from another digit or from a character beyond ASCII, such as a
  // counting word in Chinese. "12" at a line's end with "birds" on the next passes, because 'b' is
  // ASCII and no digit.
  if (LineEdges::IsDigit(last) && (first > 0x7f || LineEdges::IsDigit(first)))
    return "a number is parted from what it counts";
  // A break inside running script needs a reason next to it: a closing mark before it or an
  // opening mark after it.
  if (line.ending == Ending::Script && !LineEdges::IsClosing(last) && !LineEdges::IsOpening(first))
    return "breaks between two characters that no break mark allows";
  return {};
}

// Everything beyond ASCII counts as a letter, even punctuation such as an ellipsis character.
bool IsLetter(char32_t character) {
  return character > 0x7f || (character >= 'A' && character <= 'Z') ||
         (character >= 'a' && character <= 'z');
}

// The pieces of a table's text that a composed text would carry over word for word: the runs
// between its placeholders and lines, of three letters or more.
std::vector<std::u32string> Phrases(std::string_view text) {
  std::vector<std::u32string> phrases;
  std::u32string piece;
  // Trims what is no letter from both ends and drops the piece when fewer than three letters
  // remain. "Wave {0} of {1}!" gives just "Wave": "of" is too short, and "!" is trimmed to
  // nothing.
  const auto keep = [&] {
    while (!piece.empty() && !IsLetter(piece.back())) piece.pop_back();
    const auto start = std::find_if(piece.begin(), piece.end(), IsLetter);
    if (std::count_if(start, piece.end(), IsLetter) >= 3) phrases.emplace_back(start, piece.end());
    piece.clear();
  };
  bool inPlaceholder = false;
  for (const char32_t character : DecodeUtf8(WithoutBreakMarks(text))) {
    if (character == '{' || character == '}' || character == '\n' || character == '|') {
      keep();
      inPlaceholder = character == '{';
    } else if (!inPlaceholder) {
      piece += character;
    }
  }
  // The last piece has no separator after it, so the loop has not kept it yet.
  keep();
  return phrases;
}

// Whether the phrase stands in the text as a whole, not as a part of a longer word.
bool HasPhrase(const std::u32string& text, const std::u32string& phrase) {
  // Goes on after a refused match, since a later one may stand alone: in "Start Star" the phrase
  // "Star" fails at 0, where a 't' follows, and holds at 6.
  for (size_t at = text.find(phrase); at != text.npos; at = text.find(phrase, at + 1)) {
    const size_t end = at + phrase.size();
    // Scripts such as Chinese put no spaces between words, so a phrase that starts or ends beyond
    // ASCII counts wherever it is found.
    const bool ascii = phrase.front() <= 0x7f && phrase.back() <= 0x7f;
    if (!ascii ||
        ((at == 0 || !IsLetter(text[at - 1])) && (end == text.size() || !IsLetter(text[end])))) {
      return true;
    }
  }
  return false;
}

// For each language, the phrases of the language that the screen was opened in which none of its
// own texts has: a label that shows one was composed once and missed the change of language.
std::map<std::string, std::vector<std::u32string>> ForeignPhrases(const std::string& opened) {
  std::map<std::string, std::vector<std::string>> texts;
  for (const std::string& code : Localization::knownLanguages()) {
    // Get answers in the current language, so each table can be read only while its language is
    // set.
    Localization::SetLanguage(code);
    for (const std::string& key : Localization::Keys())
      texts[code].push_back(Localization::Get(key));
  }
  // The reading above switched the language for everyone who asks Localization, so it is put back
  // before the caller goes on.
  Localization::SetLanguage(opened);
  std::map<std::string, std::vector<std::u32string>> foreign;
  for (const std::string& code : Localization::knownLanguages()) {
    if (code == opened) continue;
    // Looser than HasPhrase: a phrase that is merely part of a longer word in the other language
    // also counts as that language's own. This leaves out phrases that could be reported by
    // mistake.
    const auto isOwn = [&](const std::u32string& phrase) {
      return std::ranges::any_of(texts[code], [&](const std::string& text) {
        return DecodeUtf8(WithoutBreakMarks(text)).find(phrase) != std::u32string::npos;
      });
    };
    for (const std::string& text : texts[opened]) {
      for (std::u32string& phrase : Phrases(text)) {
        if (!isOwn(phrase)) foreign[code].push_back(std::move(phrase));
      }
    }
  }
  return foreign;
}

// Where the label draws a glyph of the fall-back font smaller than its own pixels, the glyph's
// strokes run together.
bool BlursOtherScripts(Label& label, const Rect& area) {
  // Turns the font size from label units into window pixels. A size of 40 in a text 100 units high
  // that covers 50 pixels gives 20.
  const float linePixels =
      static_cast<float>(label.fittedFontSize()) * area.height / label.printedSize().y;
  for (const TextLayout::Line& line : label.lines().lines) {
    for (const Glyph* glyph : line.glyphs) {
      // A cell height unlike that of the label's own sheet marks a glyph of the fall-back font.
      // The 0.01 forgives float rounding when the line is exactly as tall as the glyph.
      if (glyph->height != Fonts::Of(label.font).sheetHeight() &&
          linePixels < static_cast<float>(glyph->height) - 0.01f) {
        return true;
      }
    }
  }
  return false;
}

// The clear columns of a glyph's cell before its ink, and the columns up to the end of its ink.
std::optional<std::pair<int, int>> InkColumns(const Glyph& glyph) {
  // Both start at the far side, so a glyph without ink, such as a space, leaves end at 0 and gives
  // nothing. Ink in columns 2 to 5 gives 2 and 6, the end being one past the last.
  int first = glyph.width, end = 0;
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (!glyph.ink[static_cast<size_t>(y) * glyph.width + x]) continue;
      first = std::min(first, x);
      end = std::max(end, x + 1);
    }
  }
  if (end == 0) return {};
  return std::pair(first, end);
}

// Where two glyphs of the fall-back font stand further apart than two of their own pixels, with
// one clear column on each side, a word of them reads as spaced letters.
std::optional<std::string> SpacedLetters(Label& label, const Rect& area) {
  // Rounded to quarters of a pixel: 20.1 becomes 20 and 20.2 becomes 20.25.
  const float linePixels = std::round(static_cast<float>(label.fittedFontSize()) * area.height /
                                      label.printedSize().y * 4) /
                           4;
  const int ours = Fonts::Of(label.font).sheetHeight();
  const TextStyle style{linePixels, linePixels / static_cast<float>(ours), label.alignment};
  const auto isOther = [&](const Glyph& glyph) { return glyph.height != ours; };
  for (const std::vector<PlacedGlyph>& line : PlaceGlyphs(label.lines(), style)) {
    // Written as i + 1 because size() - 1 would wrap round to a huge number on an empty line.
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      const PlacedGlyph &left = line[i], &right = line[i + 1];
      const auto leftInk = InkColumns(*left.glyph), rightInk = InkColumns(*right.glyph);
      // Pairs are skipped when either glyph is of the label's own font or has no ink, or when one
      // asks for room on the side that faces the other, where a wide gap is meant.
      if (!isOther(*left.glyph) || !isOther(*right.glyph) || !leftInk || !rightInk ||
          left.glyph->roomAfter > 0 || right.glyph->roomBefore > 0) {
        continue;
      }
      // Measured from ink to ink, not from cell to cell. At scale 1, a left glyph at 10 with its
      // ink ending at 6 and a right glyph at 18 with ink from 2 leave 20 - 16 = 4.
      const float gap = right.origin.x + static_cast<float>(rightInk->first) * right.scale -
                        left.origin.x - static_cast<float>(leftInk->second) * left.scale;
      const float fontPixel = linePixels / static_cast<float>(left.glyph->height);
      // Each glyph stands on a whole pixel, which may open a gap by one more.
      if (gap > 2 * fontPixel + 1.01f) {
        return Format("glyphs {0} and {1} stand {2} pixels apart at a line of {3}", i, i + 1, gap,
                      linePixels);
      }
    }
  }
  return {};
}

// Only developers read the title's console, so its texts are not translated.
bool IsForDevelopers(const Label& label) {
  // Starts at the label's own object and climbs to the root, so labels nested at any depth in the
  // console are found.
  for (const SceneObject* above = &label.object(); above; above = above->parent()) {
    if (above->name == "devConsole") return true;
  }
  return false;
}

// Uses EXPECT rather than ASSERT, so that one bad label does not hide the faults of the others.
// The trace names the screen, the label and its text in each failure.
void CheckTexts(const std::string& where, const std::vector<std::u32string>& foreignPhrases) {
  constexpr float kSlack = 3;
  // A named list lets the conditional in the loop below refer to one of two existing vectors
  // instead of copying one for each label.
  const std::vector<std::u32string> kNone;
  const std::vector<Label*> labels = playtest::VisibleLabels();
  for (size_t i = 0; i < labels.size(); ++i) {
    Label& label = *labels[i];
    SCOPED_TRACE(where + ": " + label.object().name + " \"" + label.text() + "\"");
    EXPECT_FALSE(label.text().starts_with('@')) << "is not in the language table";
    const std::u32string shown = DecodeUtf8(WithoutBreakMarks(label.text()));
    for (const std::u32string& phrase : IsForDevelopers(label) ? kNone : foreignPhrases) {
      EXPECT_FALSE(HasPhrase(shown, phrase))
          << "stayed in the language that the screen was opened in";
    }
    EXPECT_GE(label.fittedFontSize(), std::min(label.fontSize, kSmallestReadableFont));
    EXPECT_LE(label.printedSize().y, label.height() + kSlack) << "overflows its box";
    const std::vector<TextLayout::Line>& lines = label.lines().lines;
    for (size_t line = 0; line + 1 < lines.size(); ++line) {
      const std::optional<std::string> fault = BadLineEnd(lines[line], lines[line + 1]);
      EXPECT_FALSE(fault) << "line " << line + 1 << " " << fault.value_or("");
    }
    const Rect area = PrintedArea(label);
    EXPECT_FALSE(BlursOtherScripts(label, area)) << "is too small for the strokes of its script";
    const std::optional<std::string> spaced = SpacedLetters(label, area);
    EXPECT_FALSE(spaced) << spaced.value_or("");
    EXPECT_TRUE(area.x > -kSlack && area.max().x < Screen::size().x + kSlack)
        << "leaves the screen";
    // Compares with the earlier labels only, so each pair is tested once. Labels of different
    // panels may overlap, as an open panel lies over the one beneath it.
    for (size_t j = 0; j < i; ++j) {
      const Rect shared = area.Intersection(PrintedArea(*labels[j]));
      EXPECT_FALSE(labels[j]->panel() == label.panel() && shared.width > kSlack &&
                   shared.height > kSlack)
          << "lies over \"" << labels[j]->text() << "\"";
    }
  }
}

}  // namespace

// The single step after the load runs a frame of the scene before the test first looks at it.
void PlayTest::Launch(const std::string& scene) {
  RegisterResources();
  Scenes::Load(scene);
  Step();
}

// Goes through Launch so that the resources are registered again for the new engine.
void PlayTest::Relaunch(const std::string& scene) {
  Restart();
  Launch(scene);
}

std::string PlayTest::TopPanel() { return Navigator()->topPanel()->GetPanelType(); }
bool PlayTest::ShowsButton(const std::string& name) { return Contains(State().buttons, name); }
bool PlayTest::ShowsLabel(const std::string& text) { return Contains(State().labels, text); }

Rect PlayTest::WindowRect(const Widget& widget) {
  return WindowArea(widget.object(), widget.localRect());
}

Rect PlayTest::InkedRect(Label& label) {
  // Starting from 0 means that glyphs below the top of the line never shrink the area.
  float rise = 0;
  for (const TextLayout::Line& line : label.lines().lines) {
    for (const Glyph* glyph : line.glyphs) {
      // The rise is a share of the glyph's own height, so that glyphs from sheets of different
      // sizes compare. A top of -3 in a height of 12 gives 0.25, which is 5 pixels on a line of
      // 20.
      rise = std::max(rise, -static_cast<float>(glyph->top) / static_cast<float>(glyph->height));
    }
  }
  Rect area = PrintedArea(label);
  const float risePixels =
      rise * static_cast<float>(label.fittedFontSize()) * area.height / label.printedSize().y;
  // Moving the top up and adding the same to the height keeps the bottom edge where it was.
  area.y -= risePixels;
  area.height += risePixels;
  return area;
}

bool PlayTest::CanReach(const std::string& name) {
  // Being visible is not enough: the hit test at the control's point must answer with this very
  // object, so one covered by something else does not count. The point is flipped because Input
  // counts y from the other edge. Among controls of the same name, one within reach is enough.
  for (const playtest::VisibleControl& control : playtest::VisibleControls()) {
    if (control.object->name == name &&
        Input::HitTest(playtest::FlipY(control.point)) == control.object) {
      return true;
    }
  }
  return false;
}

void PlayTest::Tap(const std::string& control) {
  // A '#' and what follows it are cut off for the wait, while the player gets the full string. For
  // "Buy#2" the wait looks for "Buy"; without a '#', find gives npos and substr keeps the whole
  // name.
  if (!WaitUntil([&] { return CanReach(control.substr(0, control.find('#'))); })) {
    throw std::runtime_error("Cannot reach " + control + ": " + State().ToJson({}));
  }
  player().Tap(control);
}

void PlayTest::AwaitPanel(const std::string& type, double maxSeconds) {
  // The type alone would also match a panel that is still opening or is about to go.
  const auto isOpen = [&] {
    const auto top = Navigator()->topPanel();
    return top->GetPanelType() == type && top->isOpened() && !top->willDispose();
  };
  if (!WaitUntil(isOpen, maxSeconds)) {
    throw std::runtime_error("No panel " + type + ": " + State().ToJson({}));
  }
}

void PlayTest::AwaitScene(const std::string& scene, double maxSeconds) {
  // The scene's name can match while the change is still running or the transition panel still
  // covers the scene, so all three are asked.
  const auto isIn = [&] {
    return Scenes::activeName() == scene && !Navigator()->isChangingScene() &&
           !Navigator()->transtionPanel->object().activeSelf();
  };
  if (!WaitUntil(isIn, maxSeconds)) {
    throw std::runtime_error("No scene " + scene + ": " + State().ToJson({}));
  }
}

void PlayTest::AwaitWave(double maxSeconds) {
  const auto runs = [] {
    const auto* game = Scenes::FindFirst<VPanelGame>();
    // While no game is in the scene the pointer is null, which counts as not running yet, and the
    // wait goes on.
    return game && game->isRunning();
  };
  if (!WaitUntil(runs, maxSeconds)) throw std::runtime_error("No wave runs: " + State().ToJson({}));
}

playtest::GameState::Bird PlayTest::TapBird(const std::string& type) {
  // Does not wait, unlike Tap: the birds come from one snapshot, and a missing type throws at
  // once. The bird returned is therefore as it was just before the tap.
  for (const playtest::GameState::Bird& bird : State().birds) {
    if (bird.type != type) continue;
    player().Tap(bird.point);
    return bird;
  }
  throw std::runtime_error("No " + type + " bird: " + State().ToJson({}));
}

void PlayTest::Look(const std::string& name, const std::function<void()>& check) {
  const char* folder = std::getenv("PLUMAGE_SHOTS");
  const std::string language = Localization::language();
  const int width = Screen::width(), height = Screen::height();
  // Must come before the loops, while the language is still the one that the screen was opened in.
  const std::map<std::string, std::vector<std::u32string>> foreign = ForeignPhrases(language);
  // A frame of no length lets the layout follow without moving the game on.
  const auto show = [&](const std::string& code, int newWidth, int newHeight) {
    // Size and language both change before the step, so that one frame lays the screen out for the
    // two together.
    Screen::Resize(newWidth, newHeight);
    Jorvu::LanguageSettings::Apply(code);
    run->Step(0);
  };
  // With a width of 540 these make windows of 9 by 16 and 9 by 19.5.
  for (const int shotHeight : {960, 1170}) {
    for (const std::string& code : Localization::knownLanguages()) {
      show(code, 540, shotHeight);
      const std::string shot = Format("{0}-{1}-{2}", name, code, shotHeight);
      const auto phrases = foreign.find(code);
      // The language that the screen was opened in has no entry, so nothing counts as foreign
      // there.
      CheckTexts(shot, phrases == foreign.end() ? std::vector<std::u32string>() : phrases->second);
      if (check) {
        SCOPED_TRACE(shot);
        check();
      }
      if (folder) {
        player().SaveScreenshot(Format("{0}/{1}.png", folder, shot));
      } else if (shotHeight == 960) {
        // The picture is dropped, but taking it still runs the drawing once in each language.
        CaptureScreen();
      }
    }
  }
  // Leaves the game as Look found it, so the test can play on.
  show(language, width, height);
}
