#pragma once

#include <optional>

#include "engine/ui/label.h"
#include "screens/dialogs/generic_panels.h"
#include "services/snapshot/data_snapshot.h"

// Shows the device's data beside a saved snapshot, and asks whether one should replace the other.
class VPanelConfirmCloudData : public VPanelConfirm {
 public:
  void Init(Jorvu::DataSnapshot local, Jorvu::DataSnapshot saved);

  engine::Ref<engine::Label> lblLocal, lblSaved;
  // The close entries: each hears the answer and the chosen snapshot, which is none unless the
  // answer was yes, once the panel has left the stack. The answer-only list of every panel, which
  // this hides, still hears the answer for code that knows this only as a panel.
  engine::Event<bool, const std::optional<Jorvu::DataSnapshot>&> onClose;

 protected:
  void OnClick_Yes() override;
  void OnAfterClosing() override;
  virtual const Jorvu::DataSnapshot& offered() const = 0;

  Jorvu::DataSnapshot localSnapshot, savedSnapshot;

 private:
  std::optional<Jorvu::DataSnapshot> selectedSnapshot;
};

class PanelConfirmCloudDataLoad : public VPanelConfirmCloudData {
 protected:
  const Jorvu::DataSnapshot& offered() const override { return savedSnapshot; }
};

class PanelConfirmCloudDataSave : public VPanelConfirmCloudData {
 protected:
  const Jorvu::DataSnapshot& offered() const override { return localSnapshot; }
};

void BuildConfirmDataLoadPanel(engine::SceneObject& root);
void BuildConfirmDataSavePanel(engine::SceneObject& root);
