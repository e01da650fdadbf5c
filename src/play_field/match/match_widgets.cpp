/*
 * Shows the state of a match by setting texts and switching widgets on and off. A seat's card
 * keeps its profile and last score, which the read-out reuses, so Init comes before the other
 * calls. The round banner alone works over time: it hides itself after a delay and then passes
 * control back.
 */
#include "play_field/match/match_widgets.h"

#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"
#include "play_field/match/mode_multi_f1x.h"
#include "presentation/tween/tween_engine_util.h"
#include "presentation/widgets/widget_extension.h"

using namespace Jorvu::WidgetExtension;

void ShowScaledSprite(engine::Sprite& picture, std::string_view spriteName, float scale) {
  ChangeSprite(picture, spriteName, true);
  picture.object().SetLocalScale(scale);
}

void ShowPlayerSticker(engine::Sprite& picture, int stickerId, float scale) {
  ToggleActive(picture, stickerId > 0);
  // The sprite name is looked up only for a positive id.
  if (stickerId > 0) ShowScaledSprite(picture, GameData::GetStickerSpriteName(stickerId), scale);
}

void WidgetProfile::Init(const UserProfile& seat) {
  profile = seat;
  lblName->SetText("#" + profile.nickname);
  SetScore(0, false);
  ShowPlayerSticker(*sprSticker, profile.sticker, kStickerScale);
  ShowLive(true);
}

void WidgetProfile::SetScore(int newScore, bool isTop) {
  score = newScore;
  lblScore->SetText(std::to_string(score));
  ToggleActive(*widIconCrown, isTop);
}

// The index is that of the last heart left: 3 lives give 2, and none give -1.
void WidgetProfile::SetLife(int life) { ToggleItems(sprLifes, life - 1); }

// The score stays on the card; only the crown goes.
void WidgetProfile::SetDead() {
  ToggleActive(*widIconCrown, false);
  ShowLive(false);
}

void WidgetProfile::ShowLive(bool live) {
  ToggleActive(*widIconBird, live);
  ToggleActive(*widBackgroundLive, live);
  ToggleActive(*widIconDead, !live);
  ToggleActive(*widBackgroundDead, !live);
}

void WidgetProfile::UpdateStatus(int findCount, int life) {
  TEST_lblStatus->SetText(
      engine::Format("  >> {0}: S={1} / F={2} / L={3}", profile.nickname, score, findCount, life));
}

void WidgetRoundMark::Show(bool isCurrent, int winner) {
  ToggleActive(*widCurrent, isCurrent);
  // Winner 1 lights the first widget. kNoWinner turns into -2, an index that no widget has.
  ToggleItems(widUsers, winner - 1, true);
}

void WidgetRoundReady::Show(int wave, engine::Callback<> onEnd) {
  object().SetActive(true);
  lblRound->SetText(engine::Format("{0}/{1}", wave, ModeModel_MultiF1X::kWaves));
  Jorvu::TweenEngineUtil::DelayCall(GameSettings::instance().delayReadyMulti, {this, [this, onEnd] {
                                                                                 // Hiding comes first, so that a callback which shows
                                                                                 // the banner again is not undone. The lambda holds
                                                                                 // its own copy of onEnd, as Show has returned by
                                                                                 // then.
                                                                                 Hide();
                                                                                 onEnd();
                                                                               }});
}
