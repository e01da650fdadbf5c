/*
 * Builds the continue, result and review panels and the row of the result list out of kit widgets.
 * A builder adds its component to the root, lays out the widgets and stores in the component's
 * public fields those that its code works with later. Texts and pictures that depend on the game
 * are left empty or get a first value here, and the component's own methods fill them in. Where
 * two widgets share a place, the panel code shows one of them.
 */
#include "engine/assets/resources.h"
#include "engine/base/format.h"
#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"
#include "game_services/widget_cross_promotion.h"
#include "play_field/effects/particle_layouts.h"
#include "presentation/kit/kit_list.h"
#include "presentation/kit/kit_screens.h"
#include "screens/result/panel_continue.h"
#include "screens/result/panel_result.h"
#include "screens/result/panel_review.h"
#include "screens/result/result_list.h"

using engine::SceneObject;

namespace {

// The tiles are 200 high, which leaves 8 between rows. The list is 480 high, so it shows two rows
// and the top of a third.
constexpr int kRowHeight = 208;

// Colored and gray birds share their animation prefix and differ only in the atlas, so one prefix
// serves both.
engine::SpriteFrames& Bird(SceneObject& parent, const char* name, int id, engine::Vec2 position,
                           float zoom, bool gray = false) {
  const GameSettings& settings = GameSettings::instance();
  return kit::Animation(parent, name, GameData::GetCharacterAnimPrefix(id), position, zoom,
                        gray ? settings.unitAtlasGray : settings.unitAtlasColor);
}

void Countdown(PanelContinue& panel, SceneObject& card) {
  // Used for the start value and for the duration, so that the number falls by one each second.
  // The label starts with the same number and is right before the counter first runs.
  constexpr int kSeconds = 9;
  SceneObject& number = kit::Text(card, "counter", std::to_string(kSeconds), {208, 232}, {240, 200},
                                  kit::Number.Sized(192).In(kit::kGold))
                            .object();
  panel.counter = number.Add<Jorvu::TweenLabelCounter>();
  panel.counter->from = kSeconds;
  panel.counter->duration = kSeconds;
  auto& tick = number.Add<Jorvu::SoundPlayUI>();
  tick.target = {"SFX", "SFX_Continue_Tick"};
  tick.trigger = Jorvu::SoundPlayUI::Trigger::OnChange;
}

// Both best-score areas lie at the same place, and PanelResult::OnAwake shows one of them. Their
// sounds and the confetti hang on being shown, so just the chosen one is heard and seen.
void Scores(PanelResult& panel, SceneObject& card) {
  panel.widNewBestScore = kit::Area(card, "widNewBestScore", {0, 376});
  SceneObject& record = panel.widNewBestScore->object();
  SceneObject& banner = kit::Box(record, "banner", "card-highlight", {}, {520, 88}).object();
  kit::Image(banner, "crown", "icon-crown", {-200, 0});
  kit::Text(banner, "label", "@result.newbest", {32, 0}, {400, 56}, kit::Body.In(kit::kRed));
  kit::Pulse(banner, 1.06f);
  kit::SoundOnShow(record, "SFX_NewBest");
  AddConfetti(record, {0, 80}).playOnEnable = true;

  panel.widBestScore = kit::Area(card, "widBestScore", {0, 376});
  kit::BoundNumber(panel.widBestScore->object(), "lblBest", DataKey::SCORE_BEST, "@game.best", {},
                   {760, 56}, kit::Body.In(kit::kBrown));
  kit::SoundOnShow(panel.widBestScore->object(), "SFX_Result");
  kit::CountedText(card, "lblScore", DataKey::SCORE_NOW, "{0:N0}", {0, 496}, {800, 128},
                   kit::Number.Sized(120).In(kit::kGold));

  // The two boxes reach from -412 to 412 with a gap of 24 between them, as wide as the well and
  // the play button below.
  SceneObject& wave = kit::Box(card, "wave", "card-row", {-212, 256}, {400, 96}).object();
  kit::Image(wave, "icon", "icon-flag", {-148, 0});
  kit::BoundText(wave, "lblWave", DataKey::WAVE, "@game.wave", {36, 0}, {280, 56}, kit::Body);
  SceneObject& coins = kit::Box(card, "coins", "card-row", {212, 256}, {400, 96}).object();
  kit::Image(coins, "icon", "icon-coin", {-148, 0});
  kit::Text(coins, "plus", "+", {-56, 0}, {40, 56});
  // Filled by PanelResult::OnAwake, whereas the wave beside it is bound to its data key.
  panel.txtCoin = kit::Text(coins, "txtCoin", {}, {72, 0}, {208, 56}, kit::Body.Left());
}

}  // namespace

void BuildContinuePanel(SceneObject& root) {
  auto& panel = root.Add<PanelContinue>();
  SceneObject& card = kit::Dialog(root, "@continue.title", {840, 1000});
  SceneObject& frame = kit::Box(card, "frame", "frame-target", {-152, 232}, {320, 336}).object();
  // Just a first picture: PanelContinue::OnAwake sets the prefix of the bird that was last
  // displayed.
  panel.animUnit = Bird(frame, "animUnit", 1001, {0, -8}, 2);
  // Same place and zoom as the colored bird, so that the growing gray part covers it exactly.
  panel.animUnitGray = Bird(frame, "animUnitGray", 1001, {0, -8}, 2, true);
  panel.sprUnitGray = panel.animUnitGray->object().Get<engine::Sprite>();
  // Nothing is gray until OnFrame copies the counter's value here.
  panel.sprUnitGray->fill.height = 0;
  Countdown(panel, card);
  kit::Text(card, "message", "@continue.message", {0, -12}, {744, 112});

  panel.btnBuy = kit::BlankButton(card, "btnBuy", {0, -172}, {640, 144}, kit::Accent);
  kit::Image(kit::Face(*panel.btnBuy), "icon", "icon-coin", {-112, 0}, 1.5f);
  panel.lblPrice = kit::BoundNumber(kit::Face(*panel.btnBuy), "lblPrice", DataKey::PRICE_CONTINUE,
                                    {}, {112, -2}, {304, 80}, kit::Number.Sized(72).Left());
  panel.priceColorDisabled = engine::Color::FromRgb(0xb9bccb);
  panel.btnAd = kit::Button(card, "btnAd", "@continue.video", {0, -340}, kit::Primary, {640, 144},
                            "icon-video");
  // Hangs on the card's parent and below the card, whose lower edge is at -500, where a tap
  // outside hurries the countdown.
  kit::Text(*card.parent(), "hint", "@continue.skip", {0, -572}, {960, 56}, kit::Bright.Sized(36));
  kit::CoinCounter(kit::Pinned(*card.parent(), "balance", engine::Pivot::Top, {-372, -88}), {});
}

void BuildResultRow(SceneObject& root) {
  auto& row = root.Add<ResultItem>();
  for (size_t i = 0; i < ResultItem::kColumns; ++i) {
    // Centers four columns around 0: x is -282, -94, 94 and 282. Tiles of 180 leave gaps of 8, and
    // the whole row is 744 wide, inside the list's 760. With another kColumns the 1.5 has to
    // change too.
    const float x = 188 * (static_cast<float>(i) - 1.5f);
    SceneObject& tile = kit::Box(root, "column", "card-row", {x, 0}, {180, 200}).object();
    auto& column = tile.Add<ResultItemCol>();
    // An empty holder, into which ResultItemCol::Init spawns the bird. Its scale enlarges whatever
    // is put there.
    column.widUnitRoot = tile.AddChild("widUnitRoot", {0, -40});
    column.widUnitRoot->SetLocalScale(4);
    column.countRow = tile.AddChild("count", {0, -66});
    kit::Text(*column.countRow, "times", "×", {-32, 0}, {32, 44}, kit::Caption);
    column.txtCount =
        kit::Text(*column.countRow, "txtCount", {}, {32, 0}, {88, 52}, kit::Body.Left());
    // Beside the count, which makes room for it: over the bird it would hide what is new.
    column.sprNew = kit::NewBadge(tile, "sprNew", {46, -72}, true);
    column.countShiftForBadge = -40;
    // Above the depth of 50 that ResultItemCol::Init gives the bird, which would otherwise cover
    // the badge. The children are included because the badge consists of several widgets.
    for (auto* widget : column.sprNew->object().GetAllInChildren<engine::Widget>())
      widget->depth = 60;
    // The order here is the order in which ResultItem::SetData fills the tiles, from left to
    // right.
    row.columns.emplace_back(column);
  }
}

void BuildResultPanel(SceneObject& root) {
  auto& panel = root.Add<PanelResult>();
  SceneObject& card = kit::Dialog(root, "@result.title", {920, 1320}, {});
  card.MoveTo({0, 40});
  Scores(panel, card);

  SceneObject& well = kit::Box(card, "well", "card-inset", {0, -68}, {824, 504}).object();
  panel.scrollView = kit::List<ResultList>(well, "scrollView", {-12, 0}, {760, 480}, kRowHeight);
  panel.scrollView->itemTemplate = &engine::Resources::Get("Rows/Result");
  // Shares the well with the list; PanelResult::OnAwake shows it when no birds were found.
  panel.widNoBirds = kit::Area(well, "widNoBirds");
  kit::Image(panel.widNoBirds->object(), "nest", "nest", {0, 64}, 2);
  kit::Text(panel.widNoBirds->object(), "label", "@result.none", {0, -88}, {744, 128},
            kit::Body.In(kit::kBrown));

  panel.btnPlay = kit::Button(card, "btnPlay", "@result.again", {0, -412}, kit::Primary, {824, 144},
                              "icon-retry");
  // Three buttons of 264 at a distance of 280 leave gaps of 16 and end at -412 and 412, flush with
  // the play button above.
  panel.btnClose = kit::Button(card, "btnClose", "@common.home", {-280, -572}, kit::Plain,
                               {264, 120}, "icon-home");
  panel.btnShop =
      kit::Button(card, "btnShop", "@result.shop", {0, -572}, kit::Plain, {264, 120}, "icon-shop");
  panel.btnBook = kit::Button(card, "btnBook", "@result.book", {280, -572}, kit::Plain, {264, 120},
                              "icon-book");
  // On the button's top corner, in the gap above its label, which leaves room for the taller glyphs
  // of Korean, Japanese and Chinese and for the badge's pulse.
  panel.sprNewUnits = kit::NewBadge(card, "sprNewUnits", {408, -512}, true);
  // On the card's parent, below the card: moved up by 40 and 1320 high, the card ends at -620.
  AddCrossPromotion(*card.parent(), {0, -776}, WidgetCrossPromotion::Location::result);
}

void BuildReviewPanel(SceneObject& root) {
  auto& panel = root.Add<PanelReview>();
  SceneObject& card = kit::Dialog(root, "@review.title", {880, 720});
  // Read once while building, so the picture does not follow a later change of selection.
  Bird(card, "bird", GameData::instance().GetSelectedCharacter(), {0, 168}, 1.5f);
  kit::Text(card, "message", "@review.message", {0, -16}, {768, 128});
  SceneObject& stars = card.AddChild("stars", {0, -208});
  std::vector<std::string> clips;
  for (int n = 1; n <= std::ssize(panel.btnStars); ++n) {
    // Centers five stars: n = 1 gives -304, 3 gives 0 and 5 gives 304. The step equals the width
    // of a tap area, so neighbors touch without overlapping.
    const engine::Vec2 position(152 * (n - 3), 0);
    kit::Image(stars, std::to_string(n), "icon-star-empty", position, 2);
    panel.btnStars[n - 1] =
        kit::TapArea(stars, engine::Format("btnStar{0}", n), position, {152, 152});
    kit::SetClickSound(*panel.btnStars[n - 1], "SFX_UI_Star");
    // Has to yield the same names as PanelReview::OnClick_Star, which plays them: two stars give
    // LAni_review_star02.
    clips.push_back(engine::Format("LAni_review_star{0:00}", n));
  }
  panel.animStars = Jorvu::AnimationEndListener::AddTo(stars, clips);
  panel.btnClose = kit::CloseButton(card);
}
