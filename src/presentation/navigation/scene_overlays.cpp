/*
 * Times loading covers, scene passages and toasts. The callback is stored first, then a tween or
 * timer is started whose end calls it. A loading state without motion completes within Init
 * itself. Starting again replaces a callback that is still stored.
 */
#include "presentation/navigation/scene_overlays.h"

#include "presentation/animation/animation_end_listener.h"
#include "storage/language/localization2.h"

namespace Jorvu {

void LoadingControllerBase::Init(LoadingState state, engine::Callback<> callback) {
  current = state;
  callback();
}

void LoadingController::OnCreate() {
  animMask->SetEnabled(false);
  animMask->onFinished.Add({this, &LoadingController::Complete});
}

void LoadingController::Init(LoadingState state, engine::Callback<> callback) {
  current = state;
  pending = std::move(callback);
  if (state == LoadingState::Opening) {
    animMask->ResetToBeginning();
    animMask->PlayForward();
  } else if (state == LoadingState::Closing) {
    animMask->SetFactor(1);
    animMask->PlayReverse();
  } else {
    animMask->SetEnabled(false);
    animMask->Sample(state == LoadingState::Opened ? 1 : 0, true);
    // No tween runs here to report its end, so completion is called by hand.
    Complete();
  }
}

void LoadingController::Complete() {
  // The state settles before the callback runs, so a callback that reads state() finds Opened or
  // Closed.
  if (current == LoadingState::Opening) current = LoadingState::Opened;
  if (current == LoadingState::Closing) current = LoadingState::Closed;
  pending.CallOnce();
}

void TranstionControllerBase::Wait(float seconds, engine::Callback<> callback) {
  onFinished = std::move(callback);
  object().SetActive(true);
  // An old timer would end the new wait early: an Exit of 0.3 seconds followed at once by an Enter
  // of 1 second would finish after 0.3.
  waiting.Stop();
  waiting = TaskUtil::DelayCall(seconds, {this, &TranstionControllerBase::Finish});
}

void TranstionController::OnCreate() {
  tweenColor->onFinished.Set({this, [this] { Finish(); }});
}

void TranstionController::ToggleVisible(bool visible) {
  TranstionControllerBase::ToggleVisible(visible);
  tweenColor->SetEnabled(visible);
}

void TranstionController::Enter(engine::Callback<> callback) {
  Fade(1, enterDuration, std::move(callback));
}
void TranstionController::Exit(engine::Callback<> callback) {
  Fade(0, exitDuration, std::move(callback));
}

// The alpha runs from fromAlpha to 1 - fromAlpha: Enter goes from 1 to 0 and uncovers the scene,
// Exit from 0 to 1 and covers it.
void TranstionController::Fade(float fromAlpha, float seconds, engine::Callback<> callback) {
  onFinished = std::move(callback);
  object().SetActive(true);
  tweenColor->Set(engine::kBlack.WithAlpha(fromAlpha), engine::kBlack.WithAlpha(1 - fromAlpha),
                  seconds);
  tweenColor->ResetToBeginning();
  tweenColor->PlayForward();
}

void ToastMessage::SetMessage(const std::string& message) {
  lblMessage->SetText(message.starts_with('@') ? Localization2::Get(message) : message);
}

void ToastMessageAnim::Show(engine::Callback<> callback) {
  ToastMessage::Show(std::move(callback));
  object().SetLocalPosition(pos);
  anim->Play(engine::Callback<>());
  // A toast shown again must not be ended by the timer of its earlier showing.
  delayCall.Stop();
  delayCall = TaskUtil::DelayCall(anim->duration(), {this, [this] { onEnded.CallOnce(); }});
}

void ToastMessageAnim::Stop() {
  ToastMessage::Stop();
  anim->Stop();
  delayCall.Stop();
}

}  // namespace Jorvu
