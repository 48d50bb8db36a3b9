#pragma once
// AppLifecycle: what the app does when the player leaves it or the system reclaims it. A pause
// (focus lost, a script) calls the game's pause hook and makes the progress store's pending
// writes durable. Going to the background also silences the sound, and the front-end runs no
// frames until the app is back; a phone may kill a backgrounded app without another word, so
// everything stored is on the disk before the background event returns. Low memory and
// termination flush the store too. Main thread only.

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
  void Handle(LifecycleEvent event);
  bool inBackground() const { return background_; }
  bool terminating() const { return terminating_; }

 private:
  void SetAudioPaused(bool paused);

  Runtime& runtime_;
  PrefsStore& store_;
  bool background_ = false, terminating_ = false;
};

}  // namespace wb
