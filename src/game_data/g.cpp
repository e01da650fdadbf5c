/*
 * Keeps the shared flags in a single record, so that all getters and setters see the same values;
 * setting one triggers nothing else.
 */
#include "game_data/g.h"

#include "engine/base/per_run.h"

namespace G {
namespace {

struct Flags {
  bool isFirstLoaded = true;
  bool isInited = false;
  bool usePausePanel = false;
  bool isPaused = false;
  bool isOpenedAds = false;
};

Flags& flags() { return engine::PerRun<Flags>(); }

}  // namespace

bool isFirstLoaded() { return flags().isFirstLoaded; }
void SetFirstLoaded(bool value) { flags().isFirstLoaded = value; }

bool isInited() { return flags().isInited; }
// Takes no value, unlike the other setters: this flag only goes from false to true.
void SetInited() { flags().isInited = true; }

bool usePausePanel() { return flags().usePausePanel; }
void SetUsePausePanel(bool value) { flags().usePausePanel = value; }

bool isPaused() { return flags().isPaused; }
void SetPaused(bool value) { flags().isPaused = value; }

bool isOpenedAds() { return flags().isOpenedAds; }
void SetOpenedAds(bool value) { flags().isOpenedAds = value; }

}  // namespace G
