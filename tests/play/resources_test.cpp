/*
 * Builds each registered template and scene once and checks that the sounds, texts, data bindings
 * and panels they name exist, so that a broken reference shows here and not deep in play.
 * ExpectNothingMissing walks a built tree, and the errors logged while building are collected per
 * template or scene. A second test checks the navigator's tables against the registered templates
 * and scenes without building them.
 */
#include "engine/assets/resources.h"

#include <algorithm>

#include "engine/clip/clip_player.h"
#include "engine/text/localization.h"
#include "presentation/binding/widget_bindings.h"
#include "presentation/navigation/navigation_controller.h"
#include "presentation/navigation/navigation_tables.h"
#include "presentation/sound/sound_components.h"
#include "presentation/sound/sound_tables.h"
#include "presentation/tween/counting_tweens.h"
#include "presentation/widgets/widget_localize2.h"
#include "storage/data/data_context.h"
#include "support/play_test.h"

namespace Jorvu {
namespace {

using namespace engine;

// The pointers belong to the tree under root, so they must be used before it is destroyed.
template <class T>
std::vector<T*> All(SceneObject& root) {
  return root.GetAllInChildren<T>(SceneObject::Search::All);
}

void ExpectSound(const SoundItemInfo& sound) {
  EXPECT_TRUE(SoundUtil::HasAudio(sound.categoryName, sound.itemId)) << sound.itemId;
}

void ExpectText(const std::string& text) {
  // A format such as "@coins|{0}" is cut to "@coins". Without a bar, find gives npos and the whole
  // text is the key. Text that does not begin with @ is shown as it stands and needs no entry.
  const std::string key = text.substr(0, text.find('|'));
  EXPECT_TRUE(!key.starts_with('@') || Localization::Has(key)) << key;
}

// A missing sprite, and an unset field that the object needs in order to be created, log errors and
// so fail the test by themselves. All else would only show when a player got that far.
void ExpectNothingMissing(SceneObject& root) {
  for (const auto* player : All<ClipPlayer>(root)) {
    // Comparing with an empty list, instead of asking for emptiness, makes a failure print the
    // problems.
    EXPECT_EQ(player->FindProblems(), std::vector<std::string>{});
  }
  for (const auto* sound : All<SoundPlayBase>(root)) ExpectSound(sound->target);
  for (const auto* table : All<SoundPlayMultiBase>(root)) {
    for (const SoundItemEntry& item : table->items) ExpectSound(item.value);
  }
  for (const auto* text : All<WidgetLocalize2>(root)) ExpectText(text->key);
  for (const auto* binding : All<BindWidgetLabel>(root)) ExpectText(binding->format);
  for (const auto* counter : All<TweenLabelCounter>(root)) ExpectText(counter->format);
  for (const auto* binding : All<DataSetter<>>(root)) {
    EXPECT_TRUE(BindingInfos::instance()[binding->dataTypeKey]) << binding->dataTypeKey;
  }
  for (const auto* panel : All<UIPanelController>(root)) EXPECT_TRUE(panel->uiPanel);
}

class Registered : public PlayTest {};

TEST_F(Registered, EveryTemplateAndSceneFindsAllThatItNames) {
  // A scene has to be up first, because the copies are placed under its navigation controller.
  Launch("Game_Single");
  for (const std::string& path : Resources::Paths()) {
    SCOPED_TRACE(path);
    SceneObject& copy =
        Resources::Get(path).Instantiate(&UINavigationController::instance()->object());
    ExpectNothingMissing(copy);
    // Destroyed before the errors are taken, so that those logged on the way out count against
    // this path too.
    copy.DestroyNow();
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
  }
  for (const std::string& scene : Scenes::Names()) {
    SCOPED_TRACE(scene);
    Relaunch(scene);
    ExpectNothingMissing(*Ref<SceneObject>(Scenes::Find(scene)));
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
  }
  for (const BindingInfo& info : BindingInfos::instance().properties) {
    EXPECT_TRUE(DataContext<>::context()->GetData(info.name)) << info.name;
  }
}

TEST_F(Registered, EveryRowOfTheNavigatorsTablesLeadsSomewhere) {
  Launch("Game_Single_FM");
  for (const PanelTemplate& row : PanelTemplates::instance().templates) {
    EXPECT_TRUE(Resources::Find(row.templatePath)) << row.templatePath;
  }
  // Kept in a variable because begin and end must come from the same list. A count of 1 also rules
  // out a scene registered twice.
  const std::vector<std::string> scenes = Scenes::Names();
  for (const SceneInfo& row : SceneInfos::instance().scenes) {
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), row.sceneName), 1) << row.sceneName;
  }
}

}  // namespace
}  // namespace Jorvu
