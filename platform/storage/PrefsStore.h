#pragma once
// The progress store. Every value lives in an in-memory mirror, so reads never touch the disk and
// always see the latest write. Writes are queued; the main loop calls CommitFrame() at the end of
// each frame (and on pause and quit), which hands the frame's writes, as one batch, to a writer
// thread. The writer puts each batch into `progress.db` as one SQLite transaction (WAL,
// synchronous=FULL), so the frame never waits for the disk's sync, and a crash or kill at any
// moment leaves each frame's writes all there or all absent. What a kill can lose is bounded:
// the batch being synced and the one collecting frames behind it (kMaxUnsyncedBatches); while
// the writer is busy, later frames merge into that second batch. Main thread only, apart from
// the writer, which touches nothing but its batches and its connection, and SyncCommitted.
//
// Expected failures are results, not crashes: a damaged file is moved aside untouched, with its
// log, and a fresh store begun (Open says so); a file we cannot write (read-only, another user's)
// is read for its progress and left alone; a batch that fails (disk full, lost permission) is
// logged, kept, and tried again at every CommitFrame, and TakeSaveFailure() tells the game once,
// so the player hears at once that progress is not being saved.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace wb {

using PrefsValue = std::variant<int, float, std::string>;  // a key holds one kind; the last write wins

struct OpenResult {
  bool ok = false;         // true: writes reach the disk
  bool recovered = false;  // true: the old file was damaged, kept aside, and a fresh store begun
  std::string message;     // for the player; empty when there is nothing to tell
};

class PrefsStore {
 public:
  static constexpr const char* kFileName = "progress.db";
  static constexpr int kMaxUnsyncedBatches = 2;         // the most a kill can lose, however slow the disk
  static constexpr const char* kCannotSaveMessage =
      "Your progress cannot be saved on this device right now, so it will be lost when the game closes.";
  static constexpr size_t kMaxKeyBytes = 1024;          // longer keys are refused (logged)
  static constexpr size_t kMaxStringBytes = 1u << 20;   // longer strings are refused (logged)

  // ---- life ----------------------------------------------------------------------------------
  PrefsStore();                                    // empty and memory-only until Open
  ~PrefsStore();                                   // commits what is pending, then closes
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  OpenResult Open(const std::string& dataDir);     // creates the dir; loads dataDir/progress.db
  void Close();                                    // commits what is pending; back to memory-only, mirror kept
  bool IsOpen() const;                             // writes are being made durable
  const std::string& Path() const;                 // the database file; "" before Open

  // ---- the process-wide store ----------------------------------------------------------------
  static PrefsStore& Current();                    // the installed store, else a memory-only fallback
  static void SetCurrent(PrefsStore* store);       // not owned; nullptr restores the fallback
  // $XDG_DATA_HOME/wardlebow, ~/.local/share/wardlebow, else <tmp>/wardlebow-<uid>; created 0700
  static std::string DefaultDataDir();

  // ---- values (a missing key, or one holding another kind, reads as the default) -------------
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);              // NaN is refused (logged)
  void SetString(std::string_view key, std::string_view value);  // any bytes, up to kMaxStringBytes
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  const PrefsValue* Find(std::string_view key) const;            // nullptr when absent; valid until the next write
  std::vector<std::pair<std::string, PrefsValue>> Entries() const;  // every key with its value, sorted by key
  size_t Count() const;

  // ---- durability ----------------------------------------------------------------------------
  // Hands this frame's writes to the writer as one batch (and has a failed batch tried again);
  // never waits for the disk. False while saving is failing, or when writes have nowhere to go.
  bool CommitFrame();
  // CommitFrame, then waits until every batch is on the disk or an attempt failed; true when
  // nothing is left unsaved. For quitting, and for tests and benchmarks that need the disk.
  bool Flush();
  // Waits until every frame CommitFrame has handed over is on the disk (or an attempt failed);
  // true when none is left. It leaves the current frame's writes alone, so unlike everything else
  // here any thread may call it while the store is open: a phone's system thread does, as the
  // app goes to the background while the main thread may be inside a frame.
  bool SyncCommitted();
  bool HasPendingWrites() const;   // writes not yet durable (this frame's, queued, or failed)
  bool TakeSaveFailure();          // true once when saving starts failing: time to tell the player
  uint64_t CommittedFrames() const;  // frames handed to the writer with writes in them
  uint64_t DurableFrames() const;    // of those, how many are known to be on the disk

 // ---- internals -----------------------------------------------------------------------------
  struct Database;  // opaque here: the SQLite connection and its prepared statements
  struct Writer;    // the writer thread and its queue of batches

 private:
  void Write(std::string_view key, PrefsValue value);
  void Report();  // logs what the writer met since the last call (main thread)
  bool WaitForWriter();  // until the queue is empty or an attempt asked for now has failed

  std::map<std::string, PrefsValue, std::less<>> mirror_;
  // Queued since the last durable commit, coalesced per key; nullopt queues a delete.
  std::map<std::string, std::optional<PrefsValue>, std::less<>> pending_;
  bool pendingDeleteAll_ = false;  // applied before pending_
  std::unique_ptr<Writer> writer_;  // set while open
  std::string path_;
  uint64_t committedFrames_ = 0;
  int reportedFailures_ = 0;         // in a row; the first and every change of error are logged
  std::string reportedError_;
  bool saveFailureDue_ = false;
};

}  // namespace wb
