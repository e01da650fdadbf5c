/*
 * Checks how the template pool loads its pieces and hands out birds. The fixture registers two
 * pictures before a test first asks for the pool, which then logs the pieces it cannot find. The
 * tests take those errors before they spawn anything.
 */
#include "play_field/birds/template_pool.h"

#include "core/scene/object_pool.h"
#include "engine/assets/resources.h"
#include "support/engine_test.h"

namespace {

using namespace engine;

// Only two pictures exist here, so the pool has every other piece to report as missing.
class TemplatePoolTest : public EngineTest {
 protected:
  TemplatePoolTest() {
    for (const char* path : {"Birds/bird-0003_2_gray", "Birds/bird-0099_1"}) {
      Resources::Register(path, [](SceneObject& root) { root.Add<BirdSprite>(); });
    }
    // The scale of 4 makes a difference visible: a spawned bird must have a local scale of 1 under
    // its holder, and so be drawn at the holder's size.
    holder = NewObject("holder", [](SceneObject& object) { object.SetLocalScale(4); });
  }

  Ref<SceneObject> holder;
};

TEST_F(TemplatePoolTest, AMissingPieceIsLoggedAndTheRestStillLoad) {
  TemplatePool::instance();
  EXPECT_TRUE(TookError("Birds/bird-0001_1"));
  EXPECT_TRUE(TookError("Birds/coinbird-0001_walk"));
  EXPECT_TRUE(TookError("Coin/HudScore"));
  // Clears the errors about all the other pieces that do not exist here.
  TakeErrors();

  // The last argument selects the gray picture, as the name of the object shows.
  SceneObject& gray = TemplatePool::instance().SpawnBird("bird-0003_2", *holder, true).object();
  EXPECT_EQ(gray.name, "bird-0003_2_gray");
  EXPECT_EQ(gray.parent(), &*holder);
  EXPECT_EQ(gray.localPosition(), Vec3());
  EXPECT_EQ(gray.localScale(), Vec3(1));
}

TEST_F(TemplatePoolTest, APictureThatWasNotPreloadedIsPooledFromItsFirstSpawn) {
  TemplatePool::instance();
  TakeErrors();
  SceneObject& first = TemplatePool::instance().SpawnBird("bird-0099_1", *holder).object();
  // Recycling only deactivates the object. The next spawn of the same picture must return that
  // very object, which the comparison of addresses proves, and activate it again.
  Jorvu::ObjectPoolExtensions::Recycle(first);
  EXPECT_FALSE(first.activeSelf());
  SceneObject& second = TemplatePool::instance().SpawnBird("bird-0099_1", *holder).object();
  EXPECT_EQ(&second, &first);
  EXPECT_TRUE(second.activeSelf());
}

}  // namespace
