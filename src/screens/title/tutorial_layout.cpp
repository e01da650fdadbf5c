/*
 * Builds the tutorial panel: two field pages, three cards, a veil and a skip button. Pages start
 * switched off except the first, and the panel turns them on one at a time, which also starts the
 * clips on them. Indexes here count from 0, while the object names and the panel's own page
 * numbers count from 1. The panel uses all five page buttons, both field players and the skip
 * button when it starts, so each of them must be set here.
 */
#include "engine/tween/tweener.h"
#include "presentation/kit/kit_screens.h"
#include "screens/title/panel_tutorial.h"
#include "screens/title/title_parts.h"

using engine::SceneObject;
using engine::Vec2;
using title_parts::Animate;
using title_parts::Bird;

namespace {

using Flock = std::array<int, 9>;

SceneObject& Page(PanelTutorial& panel, SceneObject& content, int index) {
  SceneObject& page = content.AddChild("objTuto0" + std::to_string(index + 1));
  page.SetActive(index == 0);
  panel.objTuto[index] = page;
  for (int i = 0; i < PanelTutorial::kPageCount; ++i) {
    // Every page draws its own row of dots with its own one lit, so turning a page needs no
    // update. The five stand at x = -144, -72, 0, 72 and 144.
    kit::Image(page, "dot", i == index ? "dot-on" : "dot-off", {72 * (i - 2), -860}, 1.5f);
  }
  return page;
}

std::string ButtonName(int index) { return "btnTuto0" + std::to_string(index + 1); }

// The hand's fingertip is on the position.
void Hand(SceneObject& parent, Vec2 position) {
  SceneObject& hand = parent.AddChild("hand", position);
  // The clip runs on the glove and not on its parent, so whatever it moves, the parent keeps the
  // place pointed at.
  Animate(kit::Image(hand, "glove", "hand", {20, -72}, 1.5f).object(), "TutorialHand");
}

// A page that is a small game, in which only the wanted bird takes a tap.
engine::ClipPlayer& FieldPage(PanelTutorial& panel, SceneObject& content, int index,
                              const Flock& flock, int wanted, const std::string& text) {
  SceneObject& page = Page(panel, content, index);
  SceneObject& frame = kit::Box(page, "frame", "frame-target", {0, 628}, {232, 264}).object();
  Bird(frame, "target", flock[wanted], {0, -100}, 1.5f);
  SceneObject& balloon = kit::Box(page, "balloon", "balloon", {296, 652}, {288, 112}).object();
  kit::Image(balloon, "tail", "balloon-tail-left", {-148, 0});
  kit::Text(balloon, "find", "@game.find", {}, {256, 80}, kit::Body.Sized(60));
  // Shares its place with the line above, as the praise below does with the task. Nothing in this
  // layout hides either of a pair.
  kit::Text(balloon, "good", "@game.good", {}, {256, 80}, kit::Body.Sized(60).In(kit::kGreen));

  // Cells count row by row from the top left, three to a row. Cell 5 is column 2 of row 1, so its
  // feet are at (300, -128).
  const auto feet = [](int cell) { return Vec2(300 * (cell % 3 - 1), 120 - 248 * (cell / 3)); };
  SceneObject& field = page.AddChild("field");
  for (int cell = 0; cell < std::ssize(flock); ++cell) {
    Bird(field, "bird", flock[cell], feet(cell), 1.5f);
  }
  // Moves from the feet up to the body, so for cell 5 the ring and the tap area are centred on
  // (300, -40).
  const Vec2 middle = feet(wanted) + Vec2(0, 88);
  kit::Image(page, "ring", "mark-correct-1", middle, 2);
  Hand(page, middle + Vec2(40, -48));
  // Only this cell gets a tap area, so the wanted bird must appear once in the flock; a second one
  // would not react. At 264 by 240 the area is smaller than the cell step of 300 by 248 and stays
  // clear of its neighbours.
  panel.btnTuto[index] = kit::TapArea(page, ButtonName(index), middle, {264, 240});

  SceneObject& note = kit::Box(page, "note", "card", {0, -648}, {984, 280}).object();
  kit::Text(note, "task", text, {0, 8}, {888, 200}, kit::Body.Sized(60));
  kit::Text(note, "praise", text + ".done", {0, 8}, {888, 200},
            kit::Body.Sized(60).In(kit::kGreen));

  engine::ClipPlayer& player = Animate(page, "TutorialFind");
  // Must match the name that the panel plays on a tap: index 0 gives "LAniTutorial01Check". It is
  // added behind the first clip, which stays the one that plays when the page opens.
  player.clips.push_back("LAniTutorial0" + std::to_string(index + 1) + "Check");
  auto& action = page.Add<TutorialAction>();
  action.ani = player;
  player.onEvent.Add({&action, &TutorialAction::OnClipEvent});
  return player;
}

SceneObject& CardPage(PanelTutorial& panel, SceneObject& content, int index, std::string title) {
  SceneObject& card = kit::Card(Page(panel, content, index), std::move(title), {952, 1320});
  Animate(card, "TutorialCard");
  // Index 4 is the fifth page, whose button says that it finishes instead of going on.
  const bool isLast = index + 1 == PanelTutorial::kPageCount;
  panel.btnTuto[index] =
      kit::Button(card, ButtonName(index), isLast ? "@tutorial.finish" : "@tutorial.next",
                  {0, -536}, kit::Primary, {560, 136});
  kit::SetClickSound(*panel.btnTuto[index], "SFX_UI_Page");
  return card;
}

// A well in which something is acted out, over its explanation.
SceneObject& Demo(SceneObject& card, float y, std::string text, std::string clip) {
  SceneObject& well = kit::Box(card, "demo", "card-inset", {0, y}, {840, 280}).object();
  // The explanation is placed relative to the well, so a card moves both by changing one y.
  kit::Text(card, "label", std::move(text), {0, y - 236}, {840, 168});
  Animate(well, std::move(clip));
  return well;
}

// Leaves the last of three hearts to the demo's clip.
void Hearts(SceneObject& well) {
  for (int i = 0; i < 3; ++i) {
    const Vec2 slot(108 + 112 * i, 0);
    kit::Image(well, "empty", "heart-empty", slot, 1.5f);
    // Every slot has an empty heart beneath, which remains when the full one goes. The third full
    // heart has its own name, which tells it apart from the two that stay.
    kit::Image(well, i == 2 ? "lost" : "heart", "heart", slot, 1.5f);
  }
}

void HeartsPage(SceneObject& card) {
  SceneObject& miss = Demo(card, 424, "@tutorial.miss", "TutorialMiss");
  Bird(miss, "bird", 1003, {-220, -96}, 1.5f);
  kit::Image(miss, "cross", "mark-wrong-1", {-220, 0}, 1.5f);
  kit::Image(miss, "hand", "hand", {-120, -56}, 1.5f);
  Hearts(miss);

  SceneObject& late = Demo(card, -76, "@tutorial.late", "TutorialLate");
  kit::Box(late, "track", "bar-back", {-152, 0}, {352, 64});
  // The left pivot makes x the bar's left end, so a change of width leaves that end in place. The
  // bar spans -320 to 16, within the track's -328 to 24.
  kit::Box(late, "time", "bar-yellow", {-320, 0}, {336, 48}).pivot = engine::Pivot::Left;
  kit::Image(late, "clock", "icon-clock", {-348, 0}, 1.5f);
  Hearts(late);
}

void ItemsPage(SceneObject& card) {
  float y = 432;
  // One word makes all the keys of a row: "life" gives the picture item-life and the texts
  // @shop.life and @shop.life.about. A new item needs all three, and room above the label at -344.
  for (const std::string item : {"life", "time", "eraser"}) {
    SceneObject& row = kit::Box(card, "item", "card-row", {0, y}, {840, 248}).object();
    kit::Bob(kit::Image(row, "icon", "item-" + item, {-308, -4}, 1.5f).object());
    kit::Text(row, "name", "@shop." + item, {96, 68}, {592, 64},
              kit::Body.Sized(60).In(kit::kGreen).Left());
    kit::Text(row, "about", "@shop." + item + ".about", {96, -32}, {592, 128}, kit::Body.Left());
    y -= 264;
  }
  kit::Text(card, "label", "@tutorial.items", {0, -344}, {840, 184});
}

void RewardsPage(SceneObject& card) {
  SceneObject& coins = Demo(card, 424, "@tutorial.coins", "TutorialCoins");
  // This bird is named by its animation frames and not by an id, so it is built directly, without
  // the shadow that the others get.
  kit::Animation(coins, "bird", "coinbird-0001_idle_f", {-220, 0}, 1.5f, "birds_color");
  kit::Image(coins, "hand", "hand", {-120, -56}, 1.5f);
  SceneObject& loot = coins.AddChild("loot", {200, 0});
  kit::Image(loot, "crate", "crate", {96, 0}, 1.5f);
  for (const Vec2& spot : {Vec2(-140, -36), Vec2(-88, 44), Vec2(-40, -36)}) {
    kit::Animation(loot, "coin", "coin_f", spot, 1.5f);
  }

  SceneObject& birds = Demo(card, -76, "@tutorial.collect", "TutorialCollect");
  // Shows one kind of bird at four levels: the ids 1001, 2001, 3001 and 4001 at x = -300, -100,
  // 100 and 300.
  for (int level = 1; level <= 4; ++level) {
    Bird(birds, std::to_string(level), 1000 * level + 1, {200 * level - 500, -96}, 1.5f);
  }
}

}  // namespace

void BuildTutorialPanel(SceneObject& root) {
  auto& panel = root.Add<PanelTutorial>();
  kit::Screen(root, Jorvu::PanelBackdropType::Transparent);
  SceneObject& content = kit::FullScreen(root, "content");
  content.Add<engine::TweenAlpha>().Set(0, 1, 0.15f);
  kit::Image(kit::Landscape(content, 0.5f, 468), "fence", "fence-3", {0, -24});
  engine::Sprite& veil = kit::Image(content, "objBackdrop", "white");
  veil.color = kit::kInk.WithAlpha(0.68f);
  veil.SetAnchors(engine::Anchors::Fill(32));
  // Off at first because the field pages are played without it; the panel switches it on from page
  // 3.
  veil.object().SetActive(false);
  panel.objBackdrop = veil.object();

  // The 5 is an index into the flock, counted from 0, and picks 1001, which occurs there once. On
  // the second page the 3 picks 2001 among birds whose ids differ from it in the thousands or in
  // the last digit.
  panel.tuto01ani =
      FieldPage(panel, content, 0, {1002, 1003, 1004, 1003, 1005, 1001, 1004, 1002, 1003}, 5,
                "@tutorial.find");
  panel.tuto02ani =
      FieldPage(panel, content, 1, {1001, 3001, 1002, 2001, 1001, 4001, 1003, 3001, 1001}, 3,
                "@tutorial.alike");
  HeartsPage(CardPage(panel, content, 2, "@tutorial.hearts.title"));
  ItemsPage(CardPage(panel, content, 3, "@shop.items"));
  RewardsPage(CardPage(panel, content, 4, "@tutorial.rewards.title"));
  // Belongs to the content and not to a page, so it stays while the pages change.
  panel.btnSkip = kit::Button(kit::Pinned(content, "top", engine::Pivot::TopRight, {-168, -84}),
                              "btnSkip", "@tutorial.skip", {}, kit::Plain, {272, 104});
}
