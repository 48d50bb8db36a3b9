#pragma once
// AppLifecycle: what the app does when the player leaves it or the system reclaims it. A pause
// (focus lost, a script) calls the game's pause hook and makes the progress store's pending
// writes durable. Going to the background also silences the sound, and the front-end runs no
// frames until the app is back; a phone may kill a backgrounded app without another word, so
// everything stored is on the disk before the background event returns. Low memory and
// termination flush the store too. Main thread only, but for AtOnce.

namespace wb {

class Runtime;
class PrefsStore;

enum class LifecycleEvent {
  FocusLost, FocusGained,
  WillEnterBackground, DidEnterBackground, WillEnterForeground, DidEnterForeground,
  LowMemory, Terminating,
};

class AppLifecycle {
 public:
  AppLifecycle(Runtime& runtime, PrefsStore& store) : runtime_(runtime), store_(store) {}

  void SetPaused(bool paused);      // the game's pause hook; pausing flushes the store
  void Handle(LifecycleEvent event);  // main thread, at the next poll of events
  // The moment the system raises the event, on its own thread: a phone may freeze the main thread
  // in its next poll and kill the app without running it again, so every finished frame's
  // writes go to the disk before the system gets the event back. Any thread.
  void AtOnce(LifecycleEvent event);
  bool inBackground() const { return background_; }
  bool terminating() const { return terminating_; }

 private:
  void SetAudioPaused(bool paused);

  Runtime& runtime_;
  PrefsStore& store_;
  bool background_ = false, terminating_ = false;
};

}  // namespace wb
