#pragma once
// The progress store. Every value lives in an in-memory mirror, so reads never touch the disk and
// always see the latest write. Writes are queued; the main loop calls CommitFrame() at the end of
// each frame (and on pause and quit), which writes the queue as one SQLite transaction in
// `progress.db` (WAL, synchronous=FULL): a crash or kill loses at most the frame in progress and
// never part of one. Main thread only.
//
// Expected failures are results, not crashes: a damaged file is set aside and a fresh store begun
// (Open says so); a commit that fails (disk full, lost permission) is logged, keeps its queue and
// is tried again at the next CommitFrame.

#include <cstddef>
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
  static std::string DefaultDataDir();             // $XDG_DATA_HOME/wardlebow or ~/.local/share/wardlebow, created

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
  bool CommitFrame();              // queued writes as one transaction; true when nothing is left queued
  bool HasPendingWrites() const;   // writes not yet durable (this frame's, or a failed commit's)

 // ---- internals -----------------------------------------------------------------------------
  struct Database;  // opaque here: the SQLite connection and its prepared statements

 private:
  void Write(std::string_view key, PrefsValue value);
  void ReportCommitFailure(const std::string& error);

  std::map<std::string, PrefsValue, std::less<>> mirror_;
  // Queued since the last durable commit, coalesced per key; nullopt queues a delete.
  std::map<std::string, std::optional<PrefsValue>, std::less<>> pending_;
  bool pendingDeleteAll_ = false;  // applied before pending_
  std::unique_ptr<Database> db_;
  std::string path_;
  int failedCommits_ = 0;          // in a row; the first and every change of error are logged
  std::string lastCommitError_;
};

}  // namespace wb
