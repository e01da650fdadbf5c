#pragma once

// The flags that the scenes, the round controller and the pause logic share. The start-up routine,
// which needs the services, is declared in game_services/startup.h.
namespace G {

// True until the resume that the platform reports right after launch.
bool isFirstLoaded();
void SetFirstLoaded(bool value);

// The start-up routine has run.
bool isInited();
void SetInited();

// A wave is in play, so an application pause opens the pause panel.
bool usePausePanel();
void SetUsePausePanel(bool value);

// The application is paused.
bool isPaused();
void SetPaused(bool value);

// A full-screen ad is open; the scenes ignore application resumes meanwhile.
bool isOpenedAds();
void SetOpenedAds(bool value);

}  // namespace G
