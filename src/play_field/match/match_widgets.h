#pragma once

#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game_data/records/user_profile.h"

// Shows a sprite of the picture's atlas at its own size times the scale.
void ShowScaledSprite(engine::Sprite& picture, std::string_view spriteName, float scale);
// The same for a player's sticker; an id of 0 or less hides the picture.
void ShowPlayerSticker(engine::Sprite& picture, int stickerId, float scale);

// A seat's card in the match's header: who it is, its score and its lives.
class WidgetProfile : public engine::Component {
 public:
  static constexpr float kStickerScale = 2.4f;

  bool isMe() const { return profile.isMe; }

  void Init(const UserProfile& seat);
  void SetScore(int newScore, bool isTop);
  void SetLife(int life);
  void SetDead();
  // Fills the hidden read-out.
  void UpdateStatus(int findCount, int life);

  engine::Ref<engine::Label> lblName, lblScore, TEST_lblStatus;
  engine::Ref<engine::Sprite> widIconCrown, sprSticker, widIconBird, widIconDead;
  engine::Ref<engine::Widget> widBackgroundLive, widBackgroundDead;
  std::vector<engine::Ref<engine::Widget>> sprLifes;

 private:
  void ShowLive(bool live);

  UserProfile profile;
  int score = 0;
};

// The marker of one round in the match's header: lit while it is played, then in its winner's
// colour.
class WidgetRoundMark : public engine::Component {
 public:
  static constexpr int kNoWinner = -1;

  void SetCurrent() { Show(true, kNoWinner); }
  void SetResult(int userIndex) { Show(false, userIndex); }

  engine::Ref<engine::Widget> widCurrent;
  // By seat.
  std::vector<engine::Ref<engine::Widget>> widUsers;

 protected:
  void OnCreate() override { SetResult(kNoWinner); }

 private:
  void Show(bool isCurrent, int winner);
};

// The banner that announces a round before its birds appear.
class WidgetRoundReady : public engine::Component {
 public:
  // Calls back when the banner has gone again.
  void Show(int wave, engine::Callback<> onEnd);
  void Hide() { object().SetActive(false); }

  engine::Ref<engine::Label> lblRound;
};
