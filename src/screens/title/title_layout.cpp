/*
 * Builds the title scene and the option dialog. The title is put together in steps that share one
 * panel: scenery first, then the logo, the nest, the menu, the cross promotion and the developer
 * console. The nest and menu steps store their widgets in the panel's fields, through which the
 * panel reaches them later. The scenery is decoration and leaves nothing in the panel.
 */
#include "game_data/player/data_keys.h"
#include "game_services/widget_cross_promotion.h"
#include "presentation/kit/kit_screens.h"
#include "screens/scenes/scene_roots.h"
#include "screens/title/panel_option.h"
#include "screens/title/panel_title.h"
#include "screens/title/title_parts.h"

using engine::SceneObject;
using engine::Vec2;
using title_parts::Animate;

namespace {

// Plants, trees and walkers are children of the horizon, not of the screen, so their positions
// count from it and they stay together wherever the landscape puts it.
void Scenery(SceneObject& screen) {
  SceneObject& horizon = kit::Landscape(screen, 0.5f, 200);
  kit::Image(horizon, "tree", "tree-0", {-436, 112});
  kit::Image(horizon, "tree", "tree-1", {456, 120});
  kit::Image(horizon, "fence", "fence-3", {0, -8});
  const std::pair<const char*, Vec2> plants[] = {
      {"bush-0", {-476, -72}},    {"bush-1", {484, -76}},    {"flower-0", {-336, -348}},
      {"tuft-0", {-452, -420}},   {"flower-1", {372, -392}}, {"tuft-1", {468, -328}},
      {"flower-2", {-444, -612}}, {"tuft-2", {436, -560}},   {"flower-3", {464, -744}},
      {"pebble", {-416, -796}},   {"tuft-1", {-212, -100}},  {"flower-2", {244, -108}},
      {"tuft-0", {-300, -1000}},  {"flower-0", {340, -1020}}};
  for (const auto& [sprite, position] : plants) kit::Image(horizon, "plant", sprite, position);

  // From the back to the front. All walk the same round, each at its own pace and point of it.
  const struct {
    int id;
    float y, start, pace;
  } flock[] = {{1006, -116, 0.1f, 0.7f},
               {2004, -156, 0.62f, 0.9f},
               {1005, -204, 0.36f, 1.2f},
               {1002, -256, 0.88f, 1}};
  // The order of the list matters: a lower y is nearer to the viewer, so a new walker belongs
  // between its neighbours in y.
  for (const auto& walker : flock) {
    SceneObject& bird = title_parts::Bird(horizon, "stroller", walker.id, {0, walker.y});
    engine::ClipState& stroll = Animate(bird, "TitleStroll").defaultState();
    // The start is a share of the round: 0.62 sets off 62 percent of the way along. The pace
    // multiplies the clip's speed, so at 0.7 a round takes about 1.4 times as long as at 1.
    stroll.SetNormalizedTime(walker.start);
    stroll.speed = walker.pace;
  }
}

void Nest(PanelTitle& panel) {
  SceneObject& nest = panel.object().AddChild("nest", {0, -192});
  kit::Image(nest, "twigs", "nest", {}, 2);
  panel.widBirdRoot = nest.AddChild("widBirdRoot", {0, 8});
  // The scale acts on what is placed under this root, such as the player's bird. The root's own
  // offset of 8 and the twigs beside it keep their size.
  panel.widBirdRoot->SetLocalScale(10);
}

// Icon and label go on the button's face, not on the bar, so they belong to the button and move
// with it.
engine::Button& MenuButton(SceneObject& bar, std::string name, std::string text, const char* icon,
                           float x) {
  engine::Button& button = kit::BlankButton(bar, std::move(name), {x, 0}, {248, 192}, kit::Plain);
  kit::Image(kit::Face(button), "icon", icon, {0, 28}, 1.5f);
  kit::Text(kit::Face(button), "label", std::move(text), {0, -52}, {224, 44}, kit::Body.Sized(36));
  return button;
}

void Menu(PanelTitle& panel) {
  SceneObject& screen = panel.object();
  SceneObject& top = kit::Pinned(screen, "top", engine::Pivot::Top, {0, -92});
  kit::CoinCounter(top, {-364, 24});
  SceneObject& best = kit::Box(top, "best", "pill", {-364, -60}, {296, 72}).object();
  kit::Image(best, "icon", "icon-crown", {-116, 0});
  // The number is bound to its data key, so the panel has no field for it and need not fill it in.
  kit::BoundNumber(best, "lblBest", DataKey::SCORE_BEST, {}, {24, -2}, {200, 56},
                   kit::Number.Right());
  panel.btnHelp = kit::IconButton(top, "btnHelp", "icon-help", {300, 0});
  panel.btnOption = kit::IconButton(top, "btnOption", "icon-gear", {448, 0});

  panel.btnPlaySingle =
      kit::Button(screen.AddChild("play", {0, -388}), "btnPlaySingle", "@title.play", {},
                  {kit::Accent.sprite, kit::Heading.Sized(96)}, {640, 192}, "icon-play");
  kit::Pulse(panel.btnPlaySingle->object(), 1.03f, 0.7f);
  panel.btnPlayMulti =
      kit::Button(screen, "btnPlayMulti", "@title.league", {0, -580},
                  {kit::Secondary.sprite, kit::Heading}, {640, 144}, "icon-trophy");

  // The buttons stand 264 apart and are 248 wide, which leaves 16 between them. The outer ones are
  // centred at -396 and 396, inside the plank's width of 1160.
  SceneObject& bar = kit::Pinned(screen, "menu", engine::Pivot::Bottom, {0, 124});
  kit::Box(bar, "plank", "plank", {0, -28}, {1160, 304});
  panel.btnShop = MenuButton(bar, "btnShop", "@shop.title", "icon-shop", -396);
  panel.btnBook = MenuButton(bar, "btnBook", "@book.title", "icon-book", -132);
  panel.btnLeaderboard = MenuButton(bar, "btnLeaderboard", "@title.records", "icon-ranking", 132);
  panel.btnAchievement = MenuButton(bar, "btnAchievement", "@title.medals", "icon-medal", 396);
  // The badge is a child of the bar, placed 72 to the right of and 92 above the centre of the book
  // button. If that button moves, the badge has to be moved too.
  panel.sprNewUnits = kit::NewBadge(bar, "sprNewUnits", {-60, 92});
}

}  // namespace

void BuildTitleScene(SceneObject& root) {
  auto& navigator = kit::Scene(root);
  root.Add<SceneTitle>().navigationController = navigator;
  SceneObject& screen = navigator.object().AddChild("PanelTitle");
  auto& panel = screen.Add<PanelTitle>();
  kit::Screen(screen);
  Scenery(screen);
  SceneObject& sky = kit::Pinned(screen, "sky", {0.5f, 0.75f}, {0, 104});
  kit::Bob(kit::Image(sky, "logo", "logo").object(), 16, 1.6f);
  Nest(panel);
  Menu(panel);
  AddCrossPromotion(screen, {-380, -148}, WidgetCrossPromotion::Location::title);
  // Comes after the panel exists, since the console is built onto it. None of the steps above sets
  // the console's fields.
  AddDevConsole(panel);
  kit::Music(screen, "BGM_Title");
}

void BuildOptionPanel(SceneObject& root) {
  auto& panel = root.Add<PanelOption>();
  SceneObject& card = kit::Dialog(root, "@option.title", {840, 880});
  panel.btnClose = kit::CloseButton(card);
  AddSoundSwitches(panel, card, 212);
  const Vec2 size(656, 128);
  // The three buttons are 128 high and 148 apart, so 20 stays free between them. The last two
  // repeat the texts and icons of the title's bottom bar.
  panel.btnLanguage = kit::Button(card, "btnLanguage", "@option.language", {0, -16}, kit::Secondary,
                                  size, "icon-globe");
  panel.btnLeaderboard = kit::Button(card, "btnLeaderboard", "@title.records", {0, -164},
                                     kit::Plain, size, "icon-ranking");
  panel.btnAchievement = kit::Button(card, "btnAchievement", "@title.medals", {0, -312}, kit::Plain,
                                     size, "icon-medal");
}
