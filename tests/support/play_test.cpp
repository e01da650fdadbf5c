#include "support/play_test.h"

#include <algorithm>
#include <cstdlib>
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

constexpr int kSmallestReadableFont = 28;

bool Contains(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

Jorvu::UINavigationController* Navigator() {
  return Scenes::FindFirst<Jorvu::UINavigationController>();
}

Rect PrintedArea(Label& label) {
  const Rect local = label.printedRect();
  return Rect::Between(playtest::WindowPointOf(label.object(), local.min()),
                       playtest::WindowPointOf(label.object(), local.max()));
}

std::string CodeOf(char32_t character) { return Format("U+{0:X4}", character); }

// What a reader would stumble over where the layout ended a line, if anything.
std::optional<std::string> BadLineEnd(const TextLayout::Line& line, const TextLayout::Line& next) {
  using Ending = TextLayout::Ending;
  if (line.ending == Ending::Paragraph) return {};
  if (line.ending == Ending::Split) return "splits a word";
  if (line.text.empty() || next.text.empty()) return {};
  const char32_t last = line.text.back(), first = next.text.front();
  if (!LineEdges::MayBegin(first)) return "a line begins with " + CodeOf(first);
  if (LineEdges::IsOpening(last)) return "a line ends with " + CodeOf(last);
  if (LineEdges::IsDigit(last) && (first > 0x7f || LineEdges::IsDigit(first)))
    return "a number is parted from what it counts";
  if (line.ending == Ending::Script && !LineEdges::IsClosing(last) && !LineEdges::IsOpening(first))
    return "breaks between two characters that no break mark allows";
  return {};
}

void CheckTexts(const std::string& where) {
  constexpr float kSlack = 3;
  const std::vector<Label*> labels = playtest::VisibleLabels();
  for (size_t i = 0; i < labels.size(); ++i) {
    Label& label = *labels[i];
    SCOPED_TRACE(where + ": " + label.object().name + " \"" + label.text() + "\"");
    EXPECT_FALSE(label.text().starts_with('@')) << "is not in the language table";
    EXPECT_GE(label.fittedFontSize(), std::min(label.fontSize, kSmallestReadableFont));
    EXPECT_LE(label.printedSize().y, label.height() + kSlack) << "overflows its box";
    const std::vector<TextLayout::Line>& lines = label.lines().lines;
    for (size_t line = 0; line + 1 < lines.size(); ++line) {
      const std::optional<std::string> fault = BadLineEnd(lines[line], lines[line + 1]);
      EXPECT_FALSE(fault) << "line " << line + 1 << " " << fault.value_or("");
    }
    const Rect area = PrintedArea(label);
    EXPECT_TRUE(area.x > -kSlack && area.max().x < Screen::size().x + kSlack)
        << "leaves the screen";
    for (size_t j = 0; j < i; ++j) {
      const Rect shared = area.Intersection(PrintedArea(*labels[j]));
      EXPECT_FALSE(labels[j]->panel() == label.panel() && shared.width > kSlack &&
                   shared.height > kSlack)
          << "lies over \"" << labels[j]->text() << "\"";
    }
  }
}

}  // namespace

void PlayTest::Launch(const std::string& scene) {
  RegisterResources();
  Scenes::Load(scene);
  Step();
}

void PlayTest::Relaunch(const std::string& scene) {
  Restart();
  Launch(scene);
}

std::string PlayTest::TopPanel() { return Navigator()->topPanel()->GetPanelType(); }
bool PlayTest::ShowsButton(const std::string& name) { return Contains(State().buttons, name); }
bool PlayTest::ShowsLabel(const std::string& text) { return Contains(State().labels, text); }

bool PlayTest::CanReach(const std::string& name) {
  for (const playtest::VisibleControl& control : playtest::VisibleControls()) {
    if (control.object->name == name &&
        Input::HitTest(playtest::FlipY(control.point)) == control.object) {
      return true;
    }
  }
  return false;
}

void PlayTest::Tap(const std::string& control) {
  if (!WaitUntil([&] { return CanReach(control.substr(0, control.find('#'))); })) {
    throw std::runtime_error("Cannot reach " + control + ": " + State().ToJson({}));
  }
  player().Tap(control);
}

void PlayTest::AwaitPanel(const std::string& type, double maxSeconds) {
  const auto isOpen = [&] {
    const auto top = Navigator()->topPanel();
    return top->GetPanelType() == type && top->isOpened() && !top->willDispose();
  };
  if (!WaitUntil(isOpen, maxSeconds)) {
    throw std::runtime_error("No panel " + type + ": " + State().ToJson({}));
  }
}

void PlayTest::AwaitScene(const std::string& scene, double maxSeconds) {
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
    return game && game->isRunning();
  };
  if (!WaitUntil(runs, maxSeconds)) throw std::runtime_error("No wave runs: " + State().ToJson({}));
}

playtest::GameState::Bird PlayTest::TapBird(const std::string& type) {
  for (const playtest::GameState::Bird& bird : State().birds) {
    if (bird.type != type) continue;
    player().Tap(bird.point);
    return bird;
  }
  throw std::runtime_error("No " + type + " bird: " + State().ToJson({}));
}

void PlayTest::Look(const std::string& name) {
  const char* folder = std::getenv("PLUMAGE_SHOTS");
  const std::string language = Localization::language();
  const int width = Screen::width(), height = Screen::height();
  // A frame of no length lets the layout follow without moving the game on.
  const auto show = [&](const std::string& code, int newWidth, int newHeight) {
    Screen::Resize(newWidth, newHeight);
    Jorvu::LanguageSettings::Apply(code);
    run->Step(0);
  };
  for (const int shotHeight : {960, 1170}) {
    for (const std::string& code : Localization::knownLanguages()) {
      show(code, 540, shotHeight);
      const std::string shot = Format("{0}-{1}-{2}", name, code, shotHeight);
      CheckTexts(shot);
      if (folder) {
        player().SaveScreenshot(Format("{0}/{1}.png", folder, shot));
      } else if (shotHeight == 960) {
        CaptureScreen();
      }
    }
  }
  show(language, width, height);
}
