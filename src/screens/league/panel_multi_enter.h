#pragma once

#include <array>

#include "engine/ui/label.h"
#include "presentation/navigation/panel_base.h"

// The way into a match: a ticket for each of the three leagues, and a free entry for a video into
// the one league that is drawn when the panel opens.
class PanelMultiEnter : public PanelBase {
 public:
  static constexpr int kLeagues = 3;
  static constexpr float kStickerScale = 3;

  engine::Ref<engine::Button> btnClose, btnInfo, btnFree;
  engine::Ref<engine::Label> llbName;
  engine::Ref<engine::Sprite> sprSticker;
  // By league: its ticket and the price on it.
  std::array<engine::Ref<engine::Button>, kLeagues> btnLeagues;
  std::array<engine::Ref<engine::Label>, kLeagues> llbLeagues;
  engine::Color ticketPriceColorEnabled = engine::kWhite;
  engine::Color ticketPriceColorDisabled = engine::kWhite;

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  void UpdateSticker();
  void UpdateButtons();
  void OnClick_League(int league);
  void OnClick_Free();
  void OnClick_Info();
  void OnClick_Close() { Close(); }
  void BuyTicket_Coin(int league);
  void BuyTicket_Ad(int league);
  void OnComplete_BuyTicket(bool success);

  // The league of the free entry, and the league being bought; both count from 1.
  int adLocation = 0;
  int ticketId = 0;
};

void BuildMultiEnterPanel(engine::SceneObject& root);
