/*
 * Runs tweeners in turn, with each one's onFinished moving the index on and starting the next.
 */
#include "presentation/tween/tween_sequence.h"

namespace Jorvu {

void TweenSequence::OnCreate() {
  for (Tweener* tweener : tweeners) {
    if (!tweener) continue;
    tweener->onFinished.Add({this, &TweenSequence::OnTweenFinished});
    // Keeps the tweeners from running before their turn.
    tweener->SetEnabled(false);
  }
}

void TweenSequence::OnEnable() {
  index = 0;
  if (!tweeners.empty()) StartCurrent();
}

void TweenSequence::OnDisable() {
  for (Tweener* tweener : tweeners) {
    if (tweener) tweener->SetEnabled(false);
  }
}

void TweenSequence::StartCurrent() {
  Tweener* tweener = tweeners[index];
  if (!tweener) return;
  // After an earlier round it stands at its end, and would finish without moving.
  tweener->SetFactor(0);
  tweener->PlayForward();
}

void TweenSequence::OnTweenFinished() {
  if (!isActiveAndEnabled()) return;
  if (++index < tweeners.size()) return StartCurrent();
  // Switching off comes before the event, so a listener can enable the sequence again for another
  // round without that being undone.
  SetEnabled(false);
  onFinished();
}

}  // namespace Jorvu
