/*
 * Lays out the league entry dialog and the result dialog, and stores in each panel the widgets it
 * will fill or switch later. Repeated parts come from helpers: LeagueColumn for each league and
 * ResultRow for each seat. Both dialogs show the coin balance outside their card, in a corner that
 * BalanceCorner makes.
 */
#include "engine/base/format.h"
#include "game_data/player/data_keys.h"
#include "game_data/tables/constants.h"
#include "play_field/effects/particle_layouts.h"
#include "presentation/kit/kit_screens.h"
#include "screens/league/panel_multi_enter.h"
#include "screens/league/panel_result_multi.h"

using engine::Format;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr int kPaidPlaces = 3;
constexpr float kColumnStep = 300;

// Where the other screens show the player's coins.
SceneObject& BalanceCorner(SceneObject& card) {
  // Pinned to the card's parent, because the card's own top isn't the top of the screen. The
  // offsets match the coin counter on the single-player score board, -372 across and -88 down.
  return kit::Pinned(*card.parent(), "balance", engine::Pivot::Top, {-372, -88});
}

void PlayerRow(PanelMultiEnter& panel, SceneObject& card) {
  SceneObject& row = kit::Box(card, "player", "card-row", {0, 464}, {888, 152}).object();
  kit::Image(row, "bird", "profile-1", {-368, 0});
  panel.llbName = kit::Text(row, "llbName", {}, {-164, 0}, {280, 64}, kit::Body.Left());
  // Divided by kStickerScale, so that this scale times kStickerScale comes to 0.75. The bird in
  // ResultRow is sized the same way, to come to 1.
  panel.sprSticker =
      kit::Image(row, "sprSticker", "sticker001", {32, 0}, 0.75f / PanelMultiEnter::kStickerScale);
  panel.btnInfo = kit::Button(row, "btnInfo", "@league.stickers", {264, 0}, kit::Secondary,
                              {328, 112}, "icon-sticker");
}

// The index counts from 0 and picks the prizes and the panel's slots, while the sprites, texts and
// button names count from 1.
void LeagueColumn(PanelMultiEnter& panel, SceneObject& card, int index, const char* priceKey) {
  const int league = index + 1;
  // Gives -300, 0 and 300. With wells 288 wide the columns end at 444 either side, level with the
  // player row's 888.
  const float x = kColumnStep * static_cast<float>(index - 1);
  SceneObject& well = kit::Box(card, "league", "card-inset", {x, -104}, {288, 688}).object();
  kit::Text(well, "name", Format("@league.{0}", league), {0, 288}, {256, 56});
  kit::Image(well, "trophy", Format("trophy-{0}", league), {0, 164});
  for (int place = 0; place < kPaidPlaces; ++place) {
    SceneObject& line = well.AddChild("prize", {0, 28 - 76 * place});
    kit::Image(line, "medal", Format("rank-{0}", place + 1), {-92, 0}, 0.75f);
    // Reads the first kPaidPlaces rewards, so each league's table must have at least that many.
    kit::Text(line, "coins", Format("{0:N0}", Constants::MULTI_LEAGUE[index].reward[place]),
              {12, 0}, {128, 48}, kit::Body.Sized(36).Right());
    kit::Image(line, "coin", "icon-coin", {104, 0}, 0.5f);
  }

  // A child of the card, not of the well, so its y counts from the card's middle. Its lower edge
  // is at -364 - 64 = -428, just inside the well's at -104 - 344 = -448.
  engine::Button& ticket =
      kit::BlankButton(card, Format("btnLeague{0}", league), {x, -364}, {256, 128}, kit::Accent);
  kit::Image(kit::Face(ticket), "coin", "icon-coin", {-80, 0});
  panel.btnLeagues[index] = ticket;
  panel.llbLeagues[index] =
      kit::BoundText(kit::Face(ticket), "price", priceKey, {}, {36, -2}, {152, 56}, kit::Number);
}

ResultUser& ResultRow(SceneObject& list, float y) {
  const Vec2 size(840, 136);
  SceneObject& row = kit::Box(list, "user", "card-row", {0, y}, size).object();
  auto& user = row.Add<ResultUser>();
  // As large as the row and added before its contents, so the highlight lies behind them.
  user.widMe = kit::Box(row, "widMe", "card-highlight", {}, size);
  user.lblRank = {kit::Text(row, "lblRank", {}, {-348, 0}, {112, 56})};
  // Shares its place with the rank label, so a row is meant to show one or the other.
  user.widDead = kit::Image(row, "widDead", "heart-empty", {-348, 0});
  user.sprBird =
      kit::Image(row, "sprBird", "profile_bird_01", {-236, 0}, 1 / ResultUser::kBirdScale);
  kit::Box(row, "nameplate", "card-inset", {-60, 0}, {240, 64}).color = kit::kInk;
  user.lblName = kit::Text(row, "lblName", {}, {-60, 0}, {216, 48}, kit::Body.Sized(36));
  user.lblScore = kit::Text(row, "lblScore", {}, {132, 0}, {128, 56}, kit::Body.Right());
  kit::Image(row, "coin", "icon-coin", {252, 0}, 0.75f);
  user.lblReward =
      kit::Text(row, "lblReward", {}, {340, 0}, {120, 56}, kit::Body.In(kit::kBrown).Right());

  SceneObject& tag = kit::Box(row, "you", "badge", {-236, -56}, {152, 48}).object();
  // Two of the art's pixels clear of the badge's border all round, for the word in any language.
  kit::Text(tag, "label", "@league.you", {0, -2}, {128, 32}, kit::Bright.Sized(32));
  // Moved under widMe, so the tag appears and vanishes with the highlight. widMe lies at the row's
  // origin, so the offset means the same under either parent.
  tag.SetParent(&user.widMe->object());
  // The highlight is drawn before the bird, and the tag overlaps the bird's place, so the tag
  // needs a greater depth to stay in front.
  for (auto* widget : tag.GetAllInChildren<engine::Widget>()) widget->depth = 1;
  return user;
}

}  // namespace

void BuildMultiEnterPanel(SceneObject& root) {
  auto& panel = root.Add<PanelMultiEnter>();
  SceneObject& card = kit::Dialog(root, "@league.title", {984, 1272});
  PlayerRow(panel, card);
  kit::Text(card, "rules", "@league.rules", {0, 316}, {888, 112}, kit::Caption);
  int index = 0;
  // The order matters: the first key is the price for league 1, and so on. The panel's arrays are
  // filled in the same order.
  for (const char* priceKey :
       {DataKey::PRICE_TICKET_1, DataKey::PRICE_TICKET_2, DataKey::PRICE_TICKET_3}) {
    LeagueColumn(panel, card, index++, priceKey);
  }
  panel.ticketPriceColorDisabled = engine::Color::FromRgb(0xb9bccb);
  panel.btnFree = kit::Button(card, "btnFree", "@common.free", {0, -528}, kit::Primary, {256, 128},
                              "icon-video");
  panel.btnClose = kit::CloseButton(card);
  kit::CoinCounter(BalanceCorner(card), {});
}

void BuildResultMultiPanel(SceneObject& root) {
  constexpr int kSeats = 4;
  auto& panel = root.Add<PanelResultMulti>();
  SceneObject& card = kit::Dialog(root, "@league.result", {936, 1280}, {});
  panel.lblResult =
      kit::Text(card, "lblResult", "@UI_0050", {0, 500}, {840, 104}, kit::Heading.In(kit::kGold));

  panel.widResult = kit::Area(card, "widResult", {0, 348});
  for (int i = 0; i < kSeats; ++i) {
    // Rows are 136 high and 152 apart, at 0, -152, -304 and -456 from widResult.
    panel.widUsers.emplace_back(ResultRow(panel.widResult->object(), -152 * static_cast<float>(i)));
  }
  // Covers the same area as the four rows, so either can take the other's place. The rows reach
  // from 348 + 68 = 416 down to 348 - 456 - 68 = -176, and this box is 120 plus or minus 296.
  panel.widDead = kit::Box(card, "widDead", "card-inset", {0, 120}, {840, 592});
  kit::Image(panel.widDead->object(), "nest", "nest", {0, -20}, 2);
  kit::Bob(kit::Image(panel.widDead->object(), "feather", "icon-feather", {0, 128}, 2).object());
  kit::Text(panel.widDead->object(), "label", "@league.out", {0, -184}, {760, 112},
            kit::Body.In(kit::kBrown));

  SceneObject& prize = kit::Box(card, "prize", "pill", {0, -292}, {840, 136}).object();
  kit::Text(prize, "caption", "@league.reward", {-168, 0}, {400, 56}, kit::Bright.Left());
  kit::Image(prize, "coin", "icon-coin", {104, 0}, 1.5f);
  panel.lblReward = kit::Text(prize, "lblReward", {}, {268, -2}, {200, 80},
                              kit::Number.Sized(72).In(kit::kGold).Right());

  panel.btnShop = kit::Button(card, "btnShop", "@league.shop", {-288, -492}, kit::Plain, {264, 136},
                              "icon-shop");
  panel.btnClose = kit::Button(card, "btnClose", "@common.home", {0, -492}, kit::Primary,
                               {280, 152}, "icon-home");
  panel.btnBook = kit::Button(card, "btnBook", "@league.book", {288, -492}, kit::Plain, {264, 136},
                              "icon-book");

  SceneObject& balance = BalanceCorner(card);
  panel.txtCoin = kit::CoinPill(balance, "txtCoin", {});
  panel.animCoin = panel.txtCoin->object().Add<Jorvu::TweenLabelCounter>();
  panel.animCoin->format = "{0:N0}";
  // Off at first, so the counter leaves the label alone until the panel starts it.
  panel.animCoin->SetEnabled(false);
  // Placed on the coin icon of the prize pill, which has the same offset of 104. Move the two
  // together.
  panel.coinBurst = AddCoinBurst(prize, {104, 0}, &balance);
  panel.widVfx = card.AddChild("widVfx", {0, 500});
  AddConfetti(*panel.widVfx, {}).playOnEnable = true;
  // Switched off once the confetti is in it. As that plays on being enabled, switching widVfx on
  // is all the panel needs to do.
  panel.widVfx->SetActive(false);
}
