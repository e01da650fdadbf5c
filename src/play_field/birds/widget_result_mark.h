#pragma once

#include <vector>

#include "engine/clip/clip_player.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite.h"
#include "game_data/records/user_profile.h"

// The ring or cross on a tapped bird, in the colour of the seat that tapped it. In a match the
// finder's sticker follows the ring. The lists hold one entry for each seat.
class WidgetResultMark : public engine::Component {
 public:
  // Hides every mark.
  void Init(bool showsStickers);
  void SetDepth(int depth);
  void Show(const UserProfile& profile, bool isCorrect);

  std::vector<engine::Ref<engine::Widget>> widCorrects, widWrongs;
  std::vector<engine::Ref<engine::Sprite>> widStickers;
  std::vector<engine::Ref<engine::ClipPlayer>> animWrongs;

 protected:
  void OnDisable() override { pendingSticker.Kill(); }

 private:
  bool useSticker = false;
  engine::Tween pendingSticker;
};
