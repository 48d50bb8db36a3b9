#include "platform/storage/PrefsStore.h"

#include <sqlite3.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/Log.h"
#include "platform/Product.h"
#include "platform/storage/DataDir.h"

namespace wb {
namespace fs = std::filesystem;

namespace {

// Marks the file as ours, so a foreign database under our name is recognised and set aside.
constexpr int kApplicationId = 0x57424C57;  // "WBLW"
constexpr int kSchemaVersion = 1;

constexpr const char* kRecoveredMessage =
    "Your saved progress could not be read, so a new game was started. The old save file was kept.";

PrefsStore* g_current = nullptr;

using Mirror = std::map<std::string, PrefsValue, std::less<>>;

// Damaged: the file itself is bad and may be set aside. Unavailable: the file may well be fine
// but we cannot use it now (permissions, disk, another process holding it), so it is left alone.
enum class Health { Ok, Damaged, Unavailable };

Health Classify(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Health::Damaged : Health::Unavailable;
}

bool SameValue(const PrefsValue& a, const PrefsValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof fb) == 0;  // bitwise, so 0 and -0 stay distinct
  }
  return a == b;
}

bool ValidKey(std::string_view key, const char* operation) {
  if (!key.empty() && key.size() <= PrefsStore::kMaxKeyBytes) return true;
  Log::Warning(std::string("progress store: ") + operation + " refused: key is " +
               (key.empty() ? "empty" : "longer than " + std::to_string(PrefsStore::kMaxKeyBytes) + " bytes"));
  return false;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

}  // namespace

// ---- the SQLite side ------------------------------------------------------------------------------

struct PrefsStore::Database {
  sqlite3* db = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;

  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() {
    for (sqlite3_stmt* s : {begin, commit, rollback, upsert, erase, eraseAll}) sqlite3_finalize(s);
    sqlite3_close_v2(db);  // the last connection checkpoints the WAL into the file
  }

  std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  // Runs a one-row statement and hands its first column to `read`; SQLITE_OK or the failing code.
  template <class Read>
  int QueryOne(const char* sql, Read read) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) {
        read(s);
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(s);
    return rc;
  }
};

namespace {

struct Connection {
  std::unique_ptr<PrefsStore::Database> db;
  Health health = Health::Ok;
  std::string reason;
};

// A file: URI for a path, so the read-only fallback can pass "immutable".
std::string FileUri(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += char(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

// Opens the file, checks that it is an intact store of ours (creating the schema in an empty
// file) and reads every row into `loaded`. Nothing is written before the checks pass, and the
// connection does not fold its log into the file on close until then, so a file found damaged
// is left exactly as it was found. readOnly only reads, for a store we cannot write; `immutable`
// reads the main file alone, for a folder where SQLite cannot make its shared-memory index.
Connection Connect(const std::string& path, bool readOnly, Mirror& loaded, bool immutable = false) {
  Connection c;
  c.db = std::make_unique<PrefsStore::Database>();
  PrefsStore::Database& d = *c.db;
  auto fail = [&](Health health, std::string reason) {
    c.health = health;
    c.reason = std::move(reason);
    c.db.reset();
    return std::move(c);
  };

  int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
              SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE | (immutable ? SQLITE_OPEN_URI : 0);
  std::string name = immutable ? FileUri(path) : path;
  int rc = sqlite3_open_v2(name.c_str(), &d.db, flags, nullptr);
  if (rc != SQLITE_OK) return fail(Classify(rc), d.Error());
  sqlite3_db_config(d.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(d.db, 100);  // another process on the file: wait a little, then fail and retry
  // SQLite quietly opens a file it may not write read-only; every commit would then fail.
  if (!readOnly && sqlite3_db_readonly(d.db, "main") == 1) return fail(Health::Unavailable, "the file is read-only");

  // A full page walk: damage shows here rather than in some later commit. The store is small.
  std::string check;
  rc = d.QueryOne("PRAGMA quick_check", [&](sqlite3_stmt* s) {
    const unsigned char* text = sqlite3_column_text(s, 0);
    check = text ? reinterpret_cast<const char*>(text) : "";
  });
  if (rc != SQLITE_OK) return fail(Classify(rc), d.Error());
  if (check != "ok") return fail(Health::Damaged, "integrity check: " + Log::Excerpt(check));

  int64_t appId = 0, version = 0, tables = 0;
  auto readInt = [](int64_t& out) { return [&out](sqlite3_stmt* s) { out = sqlite3_column_int64(s, 0); }; };
  if ((rc = d.QueryOne("PRAGMA application_id", readInt(appId))) != SQLITE_OK ||
      (rc = d.QueryOne("PRAGMA user_version", readInt(version))) != SQLITE_OK ||
      (rc = d.QueryOne("SELECT count(*) FROM sqlite_schema", readInt(tables))) != SQLITE_OK) {
    return fail(Classify(rc), d.Error());
  }
  bool fresh = appId == 0 && version == 0 && tables == 0;
  if (!fresh && appId != kApplicationId) return fail(Health::Damaged, "not a progress store");
  if (!fresh && version != kSchemaVersion) {
    return fail(Health::Damaged, "schema version " + std::to_string(version) + ", expected " +
                                     std::to_string(kSchemaVersion));
  }
  if (fresh && readOnly) return c;

  Mirror rows;
  if (!fresh) {
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(d.db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
      // Our id and version but not our table: a schema fault, not an I/O one.
      Health health = (rc & 0xff) == SQLITE_ERROR ? Health::Damaged : Classify(rc);
      return fail(health, d.Error());
    }
    int skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      if (sqlite3_column_type(select, 0) != SQLITE_TEXT) { ++skipped; continue; }
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                      size_t(sqlite3_column_bytes(select, 0)));
      switch (sqlite3_column_type(select, 1)) {
        case SQLITE_INTEGER: {
          int64_t v = sqlite3_column_int64(select, 1);
          if (v < INT32_MIN || v > INT32_MAX) { ++skipped; break; }
          rows.emplace(std::move(key), PrefsValue(std::in_place_type<int>, int(v)));
          break;
        }
        case SQLITE_FLOAT:
          rows.emplace(std::move(key), PrefsValue(std::in_place_type<float>, float(sqlite3_column_double(select, 1))));
          break;
        case SQLITE_TEXT: {
          const unsigned char* text = sqlite3_column_text(select, 1);
          rows.emplace(std::move(key), PrefsValue(std::in_place_type<std::string>, reinterpret_cast<const char*>(text),
                                                  size_t(sqlite3_column_bytes(select, 1))));
          break;
        }
        default: ++skipped;
      }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(Classify(rc), d.Error());
    if (skipped > 0) {
      Log::Warning("progress store: ignored " + std::to_string(skipped) + " unreadable entries in " + path);
    }
  }

  if (!readOnly) {
    // The file is ours and whole: from here on it may be written.
    sqlite3_db_config(d.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // WAL with FULL sync: every batch is on the disk when the writer counts it durable, and a
    // torn write leaves the last complete transaction. Where WAL is impossible SQLite keeps its
    // rollback journal, which gives the same guarantees at a little more cost.
    if ((rc = d.QueryOne("PRAGMA journal_mode=WAL", [](sqlite3_stmt*) {})) != SQLITE_OK ||
        (rc = sqlite3_exec(d.db, "PRAGMA synchronous=FULL; PRAGMA journal_size_limit=1048576;", nullptr,
                           nullptr, nullptr)) != SQLITE_OK) {
      return fail(Classify(rc), d.Error());
    }
    if (fresh) {
      // Values keep their own storage class (INTEGER, REAL, TEXT): the column has no affinity.
      std::string create = "BEGIN; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                           "PRAGMA application_id=" + std::to_string(kApplicationId) +
                           "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
      if ((rc = sqlite3_exec(d.db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail(Classify(rc), d.Error());
      }
    }
    auto prepare = [&](const char* sql, sqlite3_stmt*& out) {
      return rc = sqlite3_prepare_v3(d.db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr);
    };
    if (prepare("BEGIN IMMEDIATE", d.begin) != SQLITE_OK || prepare("COMMIT", d.commit) != SQLITE_OK ||
        prepare("ROLLBACK", d.rollback) != SQLITE_OK ||
        prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", d.upsert) != SQLITE_OK ||
        prepare("DELETE FROM prefs WHERE key = ?1", d.erase) != SQLITE_OK ||
        prepare("DELETE FROM prefs", d.eraseAll) != SQLITE_OK) {
      return fail(Classify(rc), d.Error());
    }
  }
  loaded = std::move(rows);
  return c;
}

// Reads what a store we may not write holds: as SQLite would, else the main file alone (a WAL
// file in a folder we cannot write cannot be opened otherwise).
Health ReadOnly(const std::string& path, Mirror& loaded) {
  Connection c = Connect(path, true, loaded);
  if (c.health == Health::Ok) return c.health;
  return Connect(path, true, loaded, true).health;
}

// Renames the database, its logs and its shared-memory index to `<file>.damaged-<UTC time>[-n]`,
// as they are: together they still hold whatever the player had. False when a rename failed.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
  std::error_code ec;
  std::string base = path + ".damaged-" + UtcStamp();
  aside = base;
  for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::string from = path + suffix;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, aside + suffix, ec);
    if (ec) {
      error = "cannot rename " + from + ": " + ec.message();
      return false;
    }
  }
  return true;
}

// One frame's writes, or several merged while the writer was busy: one transaction either way.
struct Batch {
  bool deleteAll = false;
  std::map<std::string, std::optional<PrefsValue>, std::less<>> writes;  // nullopt deletes
  uint64_t lastFrame = 0;

  void Merge(Batch&& later) {
    if (later.deleteAll) {
      deleteAll = true;
      writes.clear();
    }
    for (auto& [key, value] : later.writes) writes.insert_or_assign(key, std::move(value));
    lastFrame = later.lastFrame;
  }
};

}  // namespace

// ---- the writer thread ----------------------------------------------------------------------------

struct PrefsStore::Writer {
  std::unique_ptr<Database> db;
  std::mutex mutex;
  std::condition_variable wake, attempted;
  // The front batch is the one being written (the writer alone touches it then); frames that
  // come while it is written merge into the one behind it.
  std::deque<Batch> queue;
  bool stop = false;
  bool retry = false;        // a failed front batch may be tried again
  bool failing = false;      // the last attempt failed
  uint64_t attempts = 0;
  uint64_t durable = 0;      // last frame known to be on the disk
  int failures = 0;          // in a row
  int recoveredAfter = 0;    // failures before the last success, until the main thread reports it
  std::string error;
  // Nothing queued and nothing to report: a frame without writes then costs no lock.
  std::atomic<bool> quiet{true};
  std::thread thread;        // last: starts once everything above exists

  explicit Writer(std::unique_ptr<Database> connection) : db(std::move(connection)), thread([this] { Run(); }) {}
  ~Writer() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    wake.notify_all();
    thread.join();
  }

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stop || (!queue.empty() && (!failing || retry)); });
      if (queue.empty() || (failing && !retry)) return;  // stopping
      retry = false;
      const Batch& batch = queue.front();
      lock.unlock();
      std::string why;
      bool ok = Store(batch, why);
      lock.lock();
      ++attempts;
      if (ok) {
        durable = batch.lastFrame;
        queue.pop_front();
        if (failures > 0) recoveredAfter = failures;
        failures = 0;
        failing = false;
      } else {
        ++failures;
        failing = true;
        error = why;
      }
      quiet = queue.empty() && failures == 0 && recoveredAfter == 0;
      attempted.notify_all();
    }
  }

  // The batch as one transaction; on failure nothing of it stays.
  bool Store(const Batch& batch, std::string& error) {
    Database& d = *db;
    auto run = [&](sqlite3_stmt* s) {
      int rc = sqlite3_step(s);
      if (rc != SQLITE_DONE && rc != SQLITE_ROW) error = d.Error();
      sqlite3_reset(s);
      return error.empty();
    };
    bool ok = run(d.begin) && (!batch.deleteAll || run(d.eraseAll));
    for (auto it = batch.writes.begin(); ok && it != batch.writes.end(); ++it) {
      const std::string& key = it->first;
      sqlite3_stmt* s = it->second ? d.upsert : d.erase;
      sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
      if (it->second) {
        const PrefsValue& v = *it->second;
        if (const int* i = std::get_if<int>(&v)) {
          sqlite3_bind_int(s, 2, *i);
        } else if (const float* f = std::get_if<float>(&v)) {
          sqlite3_bind_double(s, 2, *f);
        } else {
          const std::string& text = std::get<std::string>(v);
          sqlite3_bind_text(s, 2, text.data(), int(text.size()), SQLITE_STATIC);
        }
      }
      ok = run(s);
    }
    ok = ok && run(d.commit);
    if (!ok && !sqlite3_get_autocommit(d.db)) {  // still inside the transaction: undo all of it
      sqlite3_step(d.rollback);
      sqlite3_reset(d.rollback);
    }
    return ok;
  }

  size_t QueuedWrites() const {
    size_t n = 0;
    for (const Batch& b : queue) n += b.writes.size() + (b.deleteAll ? 1 : 0);
    return n;
  }
};

// ---- life ---------------------------------------------------------------------------------------

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
  Close();
  if (g_current == this) g_current = nullptr;
}

OpenResult PrefsStore::Open(const std::string& dataDir) {
  Close();
  mirror_.clear();
  reportedFailures_ = 0;
  reportedError_.clear();
  saveFailureDue_ = false;
  path_ = (fs::path(dataDir) / kFileName).string();

  auto unavailable = [&](const std::string& reason) {
    Log::Warning("progress store: cannot use " + path_ + " (" + reason + "); progress stays in memory only");
    Mirror readable;  // let the player at least see their progress if the file can be read
    if (ReadOnly(path_, readable) == Health::Ok) mirror_ = std::move(readable);
    return OpenResult{false, false, kCannotSaveMessage};
  };

  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) return unavailable("cannot create " + dataDir + ": " + ec.message());

  Mirror loaded;
  Connection c = Connect(path_, false, loaded);
  bool recovered = false;
  if (c.health == Health::Damaged) {
    std::string aside, error;
    if (!MoveAside(path_, aside, error)) return unavailable("damaged (" + c.reason + ") and " + error);
    Log::Warning("progress store: " + path_ + " was damaged (" + c.reason + "); kept as " + aside +
                 ", starting a fresh store");
    recovered = true;
    c = Connect(path_, false, loaded);
  }
  if (c.health != Health::Ok) return unavailable(c.reason);
  writer_ = std::make_unique<Writer>(std::move(c.db));
  mirror_ = std::move(loaded);
  return OpenResult{true, recovered, recovered ? kRecoveredMessage : ""};
}

void PrefsStore::Close() {
  if (writer_ && !Flush()) {
    size_t lost = 0;
    {
      std::lock_guard lock(writer_->mutex);
      lost = writer_->QueuedWrites();
    }
    Log::Error("progress store: closed with " + std::to_string(lost) + " writes that could not be saved");
  }
  writer_.reset();  // joins the writer; the connection folds its log into the file as it closes
  pending_.clear();
  pendingDeleteAll_ = false;
}

bool PrefsStore::IsOpen() const { return writer_ != nullptr; }
const std::string& PrefsStore::Path() const { return path_; }

// ---- the process-wide store ---------------------------------------------------------------------

PrefsStore& PrefsStore::Current() {
  if (g_current) return *g_current;
  static PrefsStore fallback;  // never opened: a game without a store still runs
  return fallback;
}

void PrefsStore::SetCurrent(PrefsStore* store) { g_current = store; }

std::string PrefsStore::DefaultDataDir() {
  fs::path base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') {  // the XDG rules say to ignore a relative value
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      const passwd* pw = getpwuid(getuid());
      home = pw ? pw->pw_dir : nullptr;
    }
    base = home && *home ? fs::path(home) / ".local" / "share" : fs::path();
  }
  // With no home at all, a folder of this user's own in the shared temporary one.
  const std::string& folder = Product::Get().folder;
  fs::path dir = base.empty() ? fs::temp_directory_path() / (folder + "-" + std::to_string(getuid())) : base / folder;
  std::string problem = DataDir::Prepare(dir.string());
  if (!problem.empty()) Log::Warning("the data directory " + dir.string() + ": " + problem);
  return dir.string();
}

// ---- values -------------------------------------------------------------------------------------

const PrefsValue* PrefsStore::Find(std::string_view key) const {
  auto it = mirror_.find(key);
  return it == mirror_.end() ? nullptr : &it->second;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  const PrefsValue* v = Find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const PrefsValue* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const PrefsValue* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
  if (ValidKey(key, "SetInt")) Write(key, PrefsValue(std::in_place_type<int>, value));
}

void PrefsStore::SetFloat(std::string_view key, float value) {
  if (!ValidKey(key, "SetFloat")) return;
  if (std::isnan(value)) {  // SQLite would store NULL, and no reader wants NaN back
    Log::Warning("progress store: SetFloat(\"" + std::string(key) + "\") refused NaN");
    return;
  }
  Write(key, PrefsValue(std::in_place_type<float>, value));
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  if (!ValidKey(key, "SetString")) return;
  if (value.size() > kMaxStringBytes) {
    Log::Warning("progress store: SetString(\"" + std::string(key) + "\") refused " + std::to_string(value.size()) +
                 " bytes (limit " + std::to_string(kMaxStringBytes) + ")");
    return;
  }
  Write(key, PrefsValue(std::in_place_type<std::string>, value));
}

void PrefsStore::Write(std::string_view key, PrefsValue value) {
  // Invariant: disk + pending_ == mirror_, so rewriting a value already held changes nothing.
  auto it = mirror_.find(key);
  if (it != mirror_.end() && SameValue(it->second, value)) return;
  if (it == mirror_.end()) {
    it = mirror_.emplace(std::string(key), value).first;
  } else {
    it->second = value;
  }
  if (!writer_) return;
  auto p = pending_.find(key);
  if (p == pending_.end()) {
    pending_.emplace(std::string(key), std::move(value));
  } else {
    p->second = std::move(value);
  }
}

bool PrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = mirror_.find(key);
  if (it == mirror_.end()) return;
  mirror_.erase(it);
  if (!writer_) return;
  auto p = pending_.find(key);
  if (p == pending_.end()) {
    pending_.emplace(std::string(key), std::nullopt);
  } else {
    p->second.reset();
  }
}

void PrefsStore::DeleteAll() {
  mirror_.clear();
  pending_.clear();
  if (writer_) pendingDeleteAll_ = true;
}

std::vector<std::pair<std::string, PrefsValue>> PrefsStore::Entries() const {
  return {mirror_.begin(), mirror_.end()};
}

size_t PrefsStore::Count() const { return mirror_.size(); }

// ---- durability ---------------------------------------------------------------------------------

bool PrefsStore::HasPendingWrites() const {
  if (pendingDeleteAll_ || !pending_.empty()) return true;
  if (!writer_) return false;
  std::lock_guard lock(writer_->mutex);
  return !writer_->queue.empty();
}

bool PrefsStore::CommitFrame() {
  const bool writes = pendingDeleteAll_ || !pending_.empty();
  if (!writer_) return !writes;  // memory-only: nothing is ever queued
  if (!writes && writer_->quiet) return true;
  Report();
  bool failing;
  {
    std::lock_guard lock(writer_->mutex);
    if (writes) {
      writer_->quiet = false;
      Batch batch{pendingDeleteAll_, std::move(pending_), ++committedFrames_};
      std::deque<Batch>& queue = writer_->queue;
      if (int(queue.size()) >= kMaxUnsyncedBatches) queue.back().Merge(std::move(batch));
      else queue.push_back(std::move(batch));
    }
    failing = writer_->failing;
    writer_->retry = true;  // a failed batch is tried again every frame, as long as it fails
  }
  pending_.clear();
  pendingDeleteAll_ = false;
  writer_->wake.notify_one();
  return !failing;
}

bool PrefsStore::Flush() {
  CommitFrame();
  if (!writer_) return !HasPendingWrites();
  const bool ok = WaitForWriter();
  Report();
  return ok;
}

bool PrefsStore::SyncCommitted() { return !writer_ || WaitForWriter(); }

bool PrefsStore::WaitForWriter() {
  std::unique_lock lock(writer_->mutex);
  // Asked for here, under the same lock as `before`, so the attempt waited for is one that
  // starts after it.
  uint64_t before = writer_->attempts;
  writer_->retry = true;
  writer_->wake.notify_one();
  writer_->attempted.wait(lock, [&] { return writer_->queue.empty() || (writer_->failing && writer_->attempts > before); });
  return writer_->queue.empty();
}

void PrefsStore::Report() {
  if (!writer_ || writer_->quiet) return;
  int failures, recovered;
  std::string error;
  {
    std::lock_guard lock(writer_->mutex);
    failures = writer_->failures;
    recovered = std::exchange(writer_->recoveredAfter, 0);
    error = writer_->error;
    writer_->quiet = writer_->queue.empty() && failures == 0;
  }
  if (recovered > 0) {
    Log::Warning("progress store: saved again after " + std::to_string(recovered) + " failed attempts");
    reportedFailures_ = 0;
    reportedError_.clear();
  }
  if (failures <= reportedFailures_) return;
  // Retried every frame, so only the first failure and a change of cause reach the log.
  if (reportedFailures_ == 0 || error != reportedError_) {
    Log::Error("progress store: saving failed (" + error + "); the writes are kept and tried again every frame");
  }
  if (reportedFailures_ == 0) saveFailureDue_ = true;
  reportedFailures_ = failures;
  reportedError_ = error;
}

bool PrefsStore::TakeSaveFailure() {
  Report();
  return std::exchange(saveFailureDue_, false);
}

uint64_t PrefsStore::CommittedFrames() const { return committedFrames_; }

uint64_t PrefsStore::DurableFrames() const {
  if (!writer_) return committedFrames_;
  std::lock_guard lock(writer_->mutex);
  return writer_->durable;
}

}  // namespace wb
