/*
 * Turns a tap on a star into a rating. The tap is reported at once, then the star animation plays,
 * and Conclude acts on the rating when it ends.
 */
#include "screens/result/panel_review.h"

#include "engine/base/format.h"
#include "game_data/game_data.h"
#include "game_services/analytic_helper.h"
#include "services/rating/rate_control.h"

using AnalyticHelper::ReportReviewAction;
using AnalyticHelper::ReviewActions;

// Opening alone restarts the wait, whatever the player answers.
void PanelReview::OnAwake() { GameData::instance().ResetReviewWaitCount(); }

void PanelReview::OnStart() {
  btnClose->onClick.Add({this, &PanelReview::OnClick_Close});
  for (int stars = 1; stars <= std::ssize(btnStars); ++stars) {
    btnStars[stars - 1]->onClick.Add({this, [this, stars] { OnClick_Star(stars); }});
  }
}

void PanelReview::OnClick_Star(int stars) {
  // Needs the star actions to have consecutive values: three stars give star1 + 2.
  ReportReviewAction(
      static_cast<ReviewActions>(static_cast<int>(ReviewActions::star1) + stars - 1));
  animStars->Play(engine::Format("LAni_review_star{0:00}", stars),
                  {this, [this, stars] { Conclude(stars); }});
}

void PanelReview::Conclude(int stars) {
  // The close button still works during the animation, so the panel may already be closing here.
  if (isClosing()) return;
  if (stars >= starsForOpenReview) {
    ReportReviewAction(ReviewActions::yes);
    GameData::instance().SetConfirmedReview();
    Jorvu::RateControl::instance().ShowPrompt();
    return Close();
  }
  // With the limits 2 and 4, one or two stars end the asking, three only close the panel, and four
  // or five were handled above.
  if (stars <= starsForIgnoire) GameData::instance().SetConfirmedReview();
  OnClick_Close();
}

void PanelReview::OnClick_Close() {
  ReportReviewAction(ReviewActions::close);
  Close();
}
