/*
 * Lays out every bird picture for viewing and keeps an ad test's status line up to date. The birds
 * are spawned from the template pool when the panel starts and released when it closes. Taps that
 * hit nothing else step through the background colours, so the list of colours must not be empty.
 */
#include "screens/title/test_panels.h"

#include "game_data/game_data.h"
#include "game_data/tables/constants.h"
#include "play_field/birds/template_pool.h"

void PanelTestBirds::OnStart() {
  CatchFallThroughTouchEvent({this, &PanelTestBirds::NextBackground});
  btnClose->onClick.Add({this, &PanelTestBirds::OnClick_Close});
  container->SetLocalScale(s);
  LayOutBirds();
  sprBg->color = bgColors.at(bgIndex);
}

void PanelTestBirds::LayOutBirds() {
  int nextDepth = 10;
  engine::Vec2 offset(0);
  for (int gid = 1; gid <= Constants::CHARACTER_ID_MAX; ++gid) {
    for (const bool isGray : {false, true}) {
      for (int lev = 1; lev <= Constants::CHARACTER_LEVEL_MAX; ++lev) {
        BirdSprite& bird = TemplatePool::instance().SpawnBird(
            GameData::GetCharacterTemplate(gid, lev), *container, isGray);
        bird.Play(false);
        bird.SetDepth(nextDepth++);
        bird.object().SetLocalPosition({offset.x - ox, offset.y + oy, 0});
        birds.emplace_back(bird);
        offset.x += xs;
        // With the default sizes a row holds 12 pictures, at offsets 0 to 880; the next offset,
        // 960, exceeds 900 and starts a new row 80 lower.
        if (offset.x > xm) offset = {0, offset.y - ys};
      }
    }
  }
}

void PanelTestBirds::NextBackground() {
  if (++bgIndex >= std::ssize(bgColors)) bgIndex = 0;
  sprBg->color = bgColors.at(bgIndex);
}

void PanelTestBirds::OnClick_Close() {
  // Takes back the handler set at the start before the panel goes.
  CatchFallThroughTouchEvent({});
  Close();
}

void PanelTestBirds::OnClose() {
  for (auto& bird : birds) ReleaseSprite(bird);
}

void TestAdStatus::OnFrame() {
  if (getAdStatus) SetStatus(getAdStatus() ? "LOADED" : "NONE");
}
