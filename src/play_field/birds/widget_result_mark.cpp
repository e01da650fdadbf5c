/*
 * Shows who tapped a bird, and whether rightly, by switching on one seat's ring or cross. A ring
 * can be followed by the player's sticker after a delay. That delayed call is kept in a field, so
 * disabling the widget cancels it.
 */
#include "play_field/birds/widget_result_mark.h"

#include <algorithm>

#include "game_data/game_data.h"
#include "game_data/records/game_event_type.h"
#include "game_data/tables/game_settings.h"
#include "presentation/animation/animation_extension.h"
#include "presentation/tween/tween_engine_util.h"
#include "presentation/widgets/widget_extension.h"
#include "storage/messaging/event_bus.h"

using namespace Jorvu;

namespace {

// Large, and just below the middle of the screen, wherever its bird is.
void ShowSticker(engine::Sprite& sprite, int stickerId) {
  EventBus::Dispatch(GameEventType::E_Sticker);
  sprite.object().SetActive(true);
  WidgetExtension::ChangeSprite(sprite, GameData::GetStickerSpriteName(stickerId), true);
  sprite.object().SetLocalScale(10);
  sprite.object().SetPosition({0, -0.1f, 0});
}

}  // namespace

void WidgetResultMark::Init(bool showsStickers) {
  useSticker = showsStickers;
  // Index -1 matches no item, so all of them are switched off.
  WidgetExtension::ToggleItems(widCorrects, -1);
  WidgetExtension::ToggleItems(widWrongs, -1);
}

void WidgetResultMark::SetDepth(int depth) {
  for (const auto& mark : widCorrects) mark->depth = depth;
  for (const auto& mark : widWrongs) mark->depth = depth;
  // One above its ring, which is its parent and would otherwise share its depth.
  for (const auto& sticker : widStickers) sticker->depth = depth + 1;
}

void WidgetResultMark::Show(const UserProfile& profile, bool isCorrect) {
  // A player whose profile is not made yet has no seat, and gets the first.
  const size_t seat = std::max(profile.userIndex, 1) - 1;
  WidgetExtension::ToggleActive(*widCorrects.at(seat), isCorrect);
  WidgetExtension::ToggleActive(*widWrongs.at(seat), !isCorrect);
  if (!isCorrect) return AnimationExtension::NormalPlay(*animWrongs[seat]);
  // A sticker keeps its own active state while its ring is off, so one from an earlier wave would
  // come back with the ring.
  WidgetExtension::ToggleActive(*widStickers[seat], false);
  if (!useSticker || profile.sticker <= 0) return;
  // Seat and sticker number are copied into the call, since the profile reference may be gone when
  // it runs.
  pendingSticker = TweenEngineUtil::DelayCall(
      GameSettings::instance().delaySticker,
      {this, [this, seat, id = profile.sticker] { ShowSticker(*widStickers[seat], id); }});
}
