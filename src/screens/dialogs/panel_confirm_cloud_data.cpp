/*
 * Holds the two snapshots on offer and keeps the chosen one until the panel has closed. Init
 * stores both before it fills the labels, OnClick_Yes copies the one that the subclass offers, and
 * OnAfterClosing hands that copy to the listeners.
 */
#include "screens/dialogs/panel_confirm_cloud_data.h"

#include "engine/base/format.h"
#include "game_data/player/pref_keys.h"
#include "storage/time/time_util.h"

namespace {

std::string Summary(const Jorvu::DataSnapshot& snapshot) {
  using Keys = PlayerPrefKeys;
  return engine::Format(
      "COIN={0}\nITEM1={1} , ITEM2={2} , ITEM3={3}\nCHARACTERS={4}\nSTICKERS={5}\nSCORE={6}\n",
      snapshot.GetInt(Keys::PF_KEY_COIN), snapshot.GetInt(Keys::PF_KEY_ITEM_1),
      snapshot.GetInt(Keys::PF_KEY_ITEM_2), snapshot.GetInt(Keys::PF_KEY_ITEM_3),
      snapshot.GetIntArray(Keys::PF_KEY_CHARACTERS).size(),
      snapshot.GetIntArray(Keys::PF_KEY_STICKERS).size(), snapshot.GetInt(Keys::PF_KEY_SCORE_BEST));
}

}  // namespace

void VPanelConfirmCloudData::Init(Jorvu::DataSnapshot local, Jorvu::DataSnapshot saved) {
  localSnapshot = std::move(local);
  savedSnapshot = std::move(saved);
  const Jorvu::DateTime date = Jorvu::TimeUtil::ConvertTimeStampToDateTime(savedSnapshot.timestamp);
  lblLocal->SetText(Summary(localSnapshot));
  lblSaved->SetText(
      engine::Format("{0} (r{1})\n", date.ToString("yyyy-MM-dd"), savedSnapshot.revision) +
      Summary(savedSnapshot));
}

void VPanelConfirmCloudData::OnClick_Yes() {
  // Set before the base handles the yes, so the choice is there however soon the closing starts. A
  // no never gets here, so onClose then hears false and an empty choice.
  selectedSnapshot = offered();
  VPanelConfirm::OnClick_Yes();
}

void VPanelConfirmCloudData::OnAfterClosing() {
  onClose(selectedSnapshot.has_value(), selectedSnapshot);
  // Emptied after the call, so a listener hears one answer per time it was added.
  onClose.Clear();
  VPanelConfirm::OnAfterClosing();
}
