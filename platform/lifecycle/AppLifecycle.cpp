/*
 * Maps system lifecycle events to pausing, silencing and storing. AtOnce does only the store sync,
 * on the raising thread; Handle later does the rest on the main thread, where the game's hook may
 * run.
 */
#include "platform/lifecycle/AppLifecycle.h"

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Storage.h"

namespace wb {

void AppLifecycle::SetPaused(bool paused) {
  runtime_.SetPaused(paused);
  // Flushing comes after the runtime's pause so that writes made by the hook are included.
  if (paused && !store_.Flush()) Log::Warning("pausing: the progress store could not make every write durable");
}

void AppLifecycle::SetAudioPaused(bool paused) {
  if (AudioService* audio = runtime_.FindService<AudioService>()) audio->SetPaused(paused);
}

void AppLifecycle::AtOnce(LifecycleEvent event) {
  switch (event) {
    case LifecycleEvent::WillEnterBackground:
    case LifecycleEvent::DidEnterBackground:
    case LifecycleEvent::LowMemory:
    case LifecycleEvent::Terminating: store_.SyncCommitted(); break;
    default: break;
  }
}

void AppLifecycle::Handle(LifecycleEvent event) {
  switch (event) {
    case LifecycleEvent::FocusLost: SetPaused(true); break;
    case LifecycleEvent::FocusGained: SetPaused(false); break;
    case LifecycleEvent::WillEnterBackground:
    case LifecycleEvent::DidEnterBackground:
      // The two background events share one transition: the first pauses, and the flag keeps the
      // second from pausing again.
      if (!background_) {
        background_ = true;
        SetAudioPaused(true);
        SetPaused(true);
      } else {
        store_.Flush();  // whatever the pause hook itself stored
      }
      break;
    case LifecycleEvent::WillEnterForeground: break;
    case LifecycleEvent::DidEnterForeground:
      // Without a background event before it there is nothing to resume.
      if (!background_) break;
      background_ = false;
      SetAudioPaused(false);
      SetPaused(false);
      break;
    case LifecycleEvent::LowMemory:
      Log::Warning("the system is low on memory");
      store_.Flush();
      break;
    case LifecycleEvent::Terminating:
      terminating_ = true;
      SetAudioPaused(true);
      // The pause and its flush come before Quit.
      SetPaused(true);
      runtime_.Quit();
      break;
  }
}

}  // namespace wb
