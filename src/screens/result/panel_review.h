#pragma once

#include <array>

#include "presentation/animation/animation_end_listener.h"
#include "presentation/navigation/panel_base.h"

// Asks for one to five stars. A high rating opens the store's review page; a high or a low one ends
// the asking for good, and a middling one lets it come again.
class PanelReview : public PanelBase {
 public:
  engine::Ref<engine::Button> btnClose;
  std::array<engine::Ref<engine::Button>, 5> btnStars;
  engine::Ref<Jorvu::AnimationEndListener> animStars;
  int starsForIgnoire = 2;
  int starsForOpenReview = 4;

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  void OnClick_Star(int stars);
  void Conclude(int stars);
  void OnClick_Close();
};

void BuildReviewPanel(engine::SceneObject& root);
