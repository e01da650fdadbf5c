/*
 * Builds the object trees of the league match scene and of the wait for opponents, and hands the
 * created widgets to the fields through which the panel's code drives them. The match panel is
 * added first and then filled step by step. The top bar, the cards and the target hang from
 * panel.widTop, so it has to be set before they are built. Round marks and cards are appended in
 * order, because the panel later finds them by wave number and seat number less one.
 */
#include "game_data/tables/game_settings.h"
#include "play_field/match/mode_multi_f1x.h"
#include "play_field/round/widget_balloon.h"
#include "presentation/kit/kit_screens.h"
#include "screens/game/game_layout.h"
#include "screens/league/panel_game_multi.h"
#include "screens/scenes/scene_roots.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr int kSeats = 4;
const Vec2 kCardSize(440, 64);

// Seats count from 1 in names too: OfSeat("round-", 3) gives "round-3".
std::string OfSeat(const char* prefix, int seat) { return prefix + std::to_string(seat); }

// The label is created even though it stays hidden, because the panel dereferences its field:
// PanelGameMulti::OnAwake switches TEST_lblTime off without testing for a missing label.
engine::Label& HiddenReadOut(SceneObject& parent, const char* name) {
  engine::Label& label = kit::Text(parent, name, {}, {}, {1000, 48}, kit::Bright.Sized(36));
  label.object().SetActive(false);
  return label;
}

// The card's origin is its top left corner, so that the player's larger one grows away from it.
WidgetProfile& Card(SceneObject& column, int seat) {
  auto& card = column.AddChild(OfSeat("profile", seat)).Add<WidgetProfile>();
  // The row hangs half a card lower, at y -32, so its children can be placed around the card's
  // middle while the card itself is still positioned by its top edge.
  SceneObject& row = card.object().AddChild("row", {0, -kCardSize.y / 2});
  const Vec2 middle(kCardSize.x / 2, 0);
  card.widBackgroundLive = kit::Box(row, "live", OfSeat("seat-card-", seat), middle, kCardSize);
  card.widBackgroundDead = kit::Box(row, "dead", "button-gray", middle, kCardSize);
  card.widIconBird = kit::Image(row, "bird", OfSeat("profile-", seat), {36, 0}, 0.5f);
  card.widIconDead = kit::Image(row, "out", "icon-close", {36, 0}, 0.75f);
  card.widIconCrown = kit::Image(row, "crown", "icon-crown", {20, 24}, 0.5f);
  // A name as wide as the box still leaves a gap before the first heart.
  card.lblName = kit::Text(row, "lblName", {}, {144, 0}, {160, 44}, kit::Body.Sized(36).Left());
  // The hearts sit at x 256, 288, 320 and so on. The score's box begins at 384 - 44 = 340, so
  // three of them fit before it. Just the full hearts go into sprLifes; the empty ones stay as a
  // fixed backdrop.
  for (int life = 0; life < GameSettings::instance().lifeMax; ++life) {
    const Vec2 slot(256 + 32 * life, 0);
    kit::Image(row, "empty", "heart-empty", slot, 0.5f);
    card.sprLifes.emplace_back(kit::Image(row, "life", "heart", slot, 0.5f));
  }
  card.lblScore = kit::Text(row, "lblScore", {}, {384, 0}, {88, 44}, kit::Body.Sized(36).Right());
  card.sprSticker = kit::Image(row, "sticker", "sticker001", {kCardSize.x + 24, 0},
                               0.4f / WidgetProfile::kStickerScale);
  card.TEST_lblStatus = HiddenReadOut(row, "TEST_lblStatus");
  return card;
}

WidgetRoundMark& RoundMark(SceneObject& bar, float x) {
  SceneObject& slot = kit::Image(bar, "round", "round-empty", {x, 0}).object();
  auto& mark = slot.Add<WidgetRoundMark>();
  mark.widCurrent = kit::Image(slot, "current", "round-now");
  kit::Pulse(mark.widCurrent->object(), 1.2f, 0.4f);
  // The winners' pictures share one spot, and the one for seat n is at index n - 1 of widUsers.
  for (int seat = 1; seat <= kSeats; ++seat) {
    mark.widUsers.emplace_back(kit::Image(slot, "winner", OfSeat("round-", seat)));
  }
  return mark;
}

void TopBar(PanelGameMulti& panel) {
  SceneObject& bar = kit::Pinned(*panel.widTop, "topBar", engine::Pivot::Top, {0, -60});
  kit::Box(bar, "plank", "plank", {0, 24}, {1160, 176});
  // PanelGameMulti::OnStart passes the same kLeagueIconScale to ShowScaledSprite when it sets the
  // real icon. Dividing by the shared constant here keeps the two places in step when it changes.
  panel.sprLeagueIcon = kit::Image(bar, "sprLeagueIcon", "race_trophy_bronze", {-476, 0},
                                   0.5f / PanelGameMulti::kLeagueIconScale);
  // With 15 waves the marks run from -376 to -376 + 52 * 14 = 352, which stays clear of the exit
  // button, whose left edge is at 472 - 52 = 420.
  for (int i = 0; i < ModeModel_MultiF1X::kWaves; ++i) {
    panel.rounds.emplace_back(RoundMark(bar, -376 + 52 * static_cast<float>(i)));
  }
  // It leaves the match, so it must not look like a pause.
  panel.btnPause = kit::IconButton(bar, "btnPause", "icon-exit", {472, 4}, kit::Danger, {104, 104});
}

void Target(PanelGameMulti& panel) {
  game_layout::PresentedTarget(panel, {200, 628});
  game_layout::Balloon(panel, {432, 672});
  const WidgetBalloon& balloon = *panel.balloon;
  for (const auto& bubble :
       {balloon.animBalloonFind, balloon.animBalloonHurry, balloon.animBalloonGood}) {
    // The scale goes on the bubble's parent, which leaves the bubble's own scale untouched.
    bubble->object().parent()->SetLocalScale(0.7f);
  }
  panel.lblBirdScore = kit::Text(*panel.widTop, "lblBirdScore", {}, {428, 564}, {200, 80},
                                 kit::Number.Sized(72).In(kit::kGold));
}

WidgetRoundReady& RoundBanner(SceneObject& parent) {
  SceneObject& banner = kit::Box(parent, "widRound", "plank", {0, -120}, {560, 280}).object();
  auto& ready = banner.Add<WidgetRoundReady>();
  kit::Text(banner, "caption", "@league.round", {0, 72}, {480, 64}, kit::Heading.Sized(60));
  ready.lblRound = kit::Text(banner, "lblRound", {}, {0, -32}, {480, 128},
                             kit::Number.Sized(120).In(kit::kGold));
  auto& pop = banner.Add<engine::ClipPlayer>();
  pop.clips = {"RoundBanner"};
  // Activating the banner is enough to play the pop and the sound. That is also why it is switched
  // off at the end of this function: it must not appear before the first round is announced.
  pop.playOnEnable = true;
  kit::SoundOnShow(banner, "SFX_Match_Round");
  banner.SetActive(false);
  return ready;
}

}  // namespace

void BuildGameMultiScene(SceneObject& root) {
  auto& navigator = kit::Scene(root);
  root.Add<SceneGameMulti>().navigationController = navigator;
  auto& panel = navigator.object().AddChild("PanelGame").Add<PanelGameMulti>();
  game_layout::Field(panel, "BGM_League");
  TopBar(panel);
  game_layout::Hearts(panel, {-384, 448});
  SceneObject& cards = panel.widTop->AddChild("cards", {-528, 816});
  // Seat n's card must land at index n - 1, where TakeSeats looks it up. The cards start on top of
  // one another at the column's origin, and TakeSeats spreads them.
  for (int seat = 1; seat <= kSeats; ++seat) panel.profiles.emplace_back(Card(cards, seat));
  Target(panel);
  panel.widRound = RoundBanner(panel.object());
  panel.TEST_lblTime = HiddenReadOut(panel.object(), "TEST_lblTime");
}

void BuildMatchingPanel(SceneObject& root) {
  root.Add<PanelMatching>();
  SceneObject& card = kit::Dialog(root, {}, {800, 400}, "SFX_Match_Join");
  // The faces are centred on the card at x -264, -88, 88 and 264. Seat 1, the player's, is the one
  // shown with its own picture.
  for (int seat = 1; seat <= kSeats; ++seat) {
    const float order = static_cast<float>(seat);
    SceneObject& face = kit::Image(card, "seat", seat == 1 ? "profile-1" : "profile-unknown",
                                   {176 * (order - 2.5f), 56}, 1.5f)
                            .object();
    // The last value differs by seat, from 0.24 to 0.36, so that the faces do not bob in step.
    kit::Bob(face, 16, 0.2f + 0.04f * order);
  }
  kit::Text(card, "message", "@league.matching", {0, -96}, {704, 64});
}
