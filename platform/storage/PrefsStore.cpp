#include "platform/storage/PrefsStore.h"

#include <sqlite3.h>
#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/Log.h"

namespace wb {
namespace fs = std::filesystem;

namespace {

// Marks the file as ours, so a foreign database under our name is recognised and set aside.
constexpr int kApplicationId = 0x57424C57;  // "WBLW"
constexpr int kSchemaVersion = 1;

constexpr const char* kRecoveredMessage =
    "Your saved progress could not be read, so a new game was started. The old save file was kept.";
constexpr const char* kUnavailableMessage =
    "Your progress cannot be saved on this device right now, so it will be lost when the game closes.";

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

// Opens the file, checks that it is an intact store of ours (creating the schema in an empty
// file) and reads every row into `loaded`. readOnly only reads, for a store we cannot write.
Connection Connect(const std::string& path, bool readOnly, Mirror& loaded) {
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
              SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  int rc = sqlite3_open_v2(path.c_str(), &d.db, flags, nullptr);
  if (rc != SQLITE_OK) return fail(Classify(rc), d.Error());
  sqlite3_busy_timeout(d.db, 100);  // another process on the file: wait a little, then fail and retry

  // A full page walk: damage shows here rather than in some later commit. The store is small.
  std::string check;
  rc = d.QueryOne("PRAGMA quick_check", [&](sqlite3_stmt* s) {
    const unsigned char* text = sqlite3_column_text(s, 0);
    check = text ? reinterpret_cast<const char*>(text) : "";
  });
  if (rc != SQLITE_OK) return fail(Classify(rc), d.Error());
  if (check != "ok") return fail(Health::Damaged, "integrity check: " + check);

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

  if (!readOnly) {
    // WAL with FULL sync: every commit is on the disk when CommitFrame returns, and a torn write
    // leaves the last complete transaction. Where WAL is impossible SQLite keeps its rollback
    // journal, which gives the same guarantees at a little more cost.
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
  }

  sqlite3_stmt* select = nullptr;
  rc = sqlite3_prepare_v2(d.db, "SELECT key, value FROM prefs", -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    // Our id and version but not our table: a schema fault, not an I/O one.
    Health health = (rc & 0xff) == SQLITE_ERROR ? Health::Damaged : Classify(rc);
    return fail(health, d.Error());
  }
  Mirror rows;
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

  if (!readOnly) {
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

// Renames the database and its journals to `<file>.damaged-<UTC time>[-n]`, keeping them a pair
// SQLite could still open, and drops the shared-memory index. False when the rename failed.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
  std::error_code ec;
  std::string base = path + ".damaged-" + UtcStamp();
  aside = base;
  for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  for (const char* suffix : {"", "-wal", "-journal"}) {
    std::string from = path + suffix;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, aside + suffix, ec);
    if (ec) {
      error = "cannot rename " + from + ": " + ec.message();
      return false;
    }
  }
  fs::remove(path + "-shm", ec);
  return true;
}

}  // namespace

// ---- life ---------------------------------------------------------------------------------------

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
  Close();
  if (g_current == this) g_current = nullptr;
}

OpenResult PrefsStore::Open(const std::string& dataDir) {
  Close();
  mirror_.clear();
  failedCommits_ = 0;
  lastCommitError_.clear();
  path_ = (fs::path(dataDir) / kFileName).string();

  auto unavailable = [&](const std::string& reason) {
    Log::Warning("progress store: cannot use " + path_ + " (" + reason + "); progress stays in memory only");
    Mirror readable;  // let the player at least see their progress if the file can be read
    if (Connect(path_, true, readable).health == Health::Ok) mirror_ = std::move(readable);
    return OpenResult{false, false, kUnavailableMessage};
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
  db_ = std::move(c.db);
  mirror_ = std::move(loaded);
  return OpenResult{true, recovered, recovered ? kRecoveredMessage : ""};
}

void PrefsStore::Close() {
  if (db_ && !CommitFrame()) {
    Log::Error("progress store: closed with " + std::to_string(pending_.size()) + " writes that could not be saved");
  }
  db_.reset();
  pending_.clear();
  pendingDeleteAll_ = false;
}

bool PrefsStore::IsOpen() const { return db_ != nullptr; }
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
    base = home && *home ? fs::path(home) / ".local" / "share" : fs::temp_directory_path();
  }
  fs::path dir = base / "wardlebow";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Log::Warning("cannot create the data directory " + dir.string() + ": " + ec.message());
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
  if (!db_) return;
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
  if (!db_) return;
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
  if (db_) pendingDeleteAll_ = true;
}

std::vector<std::pair<std::string, PrefsValue>> PrefsStore::Entries() const {
  return {mirror_.begin(), mirror_.end()};
}

size_t PrefsStore::Count() const { return mirror_.size(); }

// ---- durability ---------------------------------------------------------------------------------

bool PrefsStore::HasPendingWrites() const { return pendingDeleteAll_ || !pending_.empty(); }

bool PrefsStore::CommitFrame() {
  if (!HasPendingWrites()) return true;  // a quiet frame does no I/O
  if (!db_) return false;
  Database& d = *db_;
  std::string error;
  auto run = [&](sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) error = d.Error();
    sqlite3_reset(s);
    return error.empty();
  };

  bool ok = run(d.begin) && (!pendingDeleteAll_ || run(d.eraseAll));
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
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
  if (!ok) {
    if (!sqlite3_get_autocommit(d.db)) {  // still inside the transaction: undo all of it
      sqlite3_step(d.rollback);
      sqlite3_reset(d.rollback);
    }
    ReportCommitFailure(error);
    return false;
  }
  pending_.clear();
  pendingDeleteAll_ = false;
  if (failedCommits_ > 0) {
    Log::Warning("progress store: saved again after " + std::to_string(failedCommits_) + " failed commits");
    failedCommits_ = 0;
    lastCommitError_.clear();
  }
  return true;
}

void PrefsStore::ReportCommitFailure(const std::string& error) {
  // Retried every frame, so only the first failure and a change of cause reach the log.
  ++failedCommits_;
  if (failedCommits_ == 1 || error != lastCommitError_) {
    Log::Error("progress store: commit failed (" + error + "); " + std::to_string(pending_.size()) +
               " writes kept and retried every frame");
  }
  lastCommitError_ = error;
}

}  // namespace wb
