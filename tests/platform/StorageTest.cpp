/*
 * Tests PrefsStore against real SQLite files in a temporary folder, from plain round trips to
 * damaged files, killed writers, failing disks and read-only folders. The usual path is to open a
 * store on dir_, set values, flush or commit a frame, then let the store close and open another,
 * so that what is read back came from disk. Log is state shared by the whole process, which the
 * fixture quiets and clears, and several tests search it for the expected warning. Two tests fork
 * a child, because a kill or a loss of write permission has to hit a separate process.
 */
#include "platform/Product.h"
#include "platform/Storage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "fixtures/TempDir.h"
#include "platform/Log.h"

namespace wb {
namespace {
namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test works with an empty folder
  // path, which would make DbPath() point at the filesystem root.
  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    Log::SetQuiet(true);
    // Tests search Recent() for warning text, so messages left by an earlier test would let them
    // pass wrongly.
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetQuiet(false); }
  std::string DbPath() const { return dir_ + "/progress.db"; }
  // Returns only the main database files that were moved aside. Their -wal, -shm and -journal
  // companions are skipped, so a size of 1 means one store was set aside, however many files went
  // with it.
  std::vector<fs::path> SetAside() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir_)) {
      std::string name = e.path().filename().string();
      bool log = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
      if (name.starts_with("progress.db.damaged-") && !log) found.push_back(e.path());
    }
    return found;
  }
  // Rows in the file as another process would see them, bypassing the store's mirror.
  int RowsOnDisk() const {
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    // Stays -1 if the open or the query fails, which keeps an unreadable file apart from an empty
    // table, which gives 0.
    int rows = -1;
    if (sqlite3_open_v2(DbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
      rows = sqlite3_column_int(s, 0);
    }
    // Both calls run on every path: SQLite can hand back a handle even when opening fails, and
    // finalize and close accept null.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
  }
  // Must stay declared before dir_, which is initialised from it.
  test::TempDir temp_{"wb-storage"};
  const std::string dir_ = temp_.str();
};

TEST_F(StorageTest, EveryKindOfValueSurvivesAReopenAndSoDoDeletes) {
  // Compared with Entries() as a vector, so position counts as well as content. The list runs in
  // byte order of the keys, and a new row has to go where Entries() would return it. "Bytes" gives
  // its length because the embedded zero would otherwise cut it to one character, and 1e-40f is a
  // subnormal that is lost if anything rounds it to zero.
  const std::vector<std::pair<std::string, PrefsValue>> values = {
      {"ArrowsUpgradeCount", -1},
      {"Bytes", std::string("a\0b\xff", 4)},
      {"Empty", std::string()},
      {"EnemyWalkSpeed", 0.15f},
      {"GateHealth", 15.0f},  // a whole float must come back a float, not an int
      {"Infinite", INFINITY},
      {"IntMax", INT_MAX},
      {"IntMin", INT_MIN},
      {"Level", 78},
      {"LevelsRandomizationOrder", std::string(R"({"order":[2,0,1]})")},
      {"Tiny", 1e-40f},
      {"\xc3\x9cmlaut key", std::string("\xc3\xbc")},
  };
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir_).ok);
    for (const auto& [key, value] : values) {
      // Picks the setter from the type held in the variant, so 15.0f goes through SetFloat and
      // INT_MAX through SetInt with no conversion. The `&key = key` capture gives the structured
      // binding an ordinary name, since some compilers refuse to capture one directly.
      std::visit([&, &key = key](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int>) store.SetInt(key, v);
        else if constexpr (std::is_same_v<V, float>) store.SetFloat(key, v);
        else store.SetString(key, v);
      }, value);
    }
    ASSERT_TRUE(store.Flush());
  }
  {
    PrefsStore store;
    OpenResult r = store.Open(dir_);
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.recovered);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(store.Entries(), values);
    store.DeleteKey("Level");
    store.SetInt("Coins", 5);
    ASSERT_TRUE(store.Flush());
  }
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir_).ok);
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    EXPECT_EQ(store.GetInt("Coins"), 5);
    // Twelve values, less "Level", plus "Coins", is twelve again.
    EXPECT_EQ(store.Count(), values.size());
    // Cleared and rewritten in one frame: the rewrite must land after the clear.
    store.DeleteAll();
    store.SetInt("GameVersion1", 1);
    ASSERT_TRUE(store.Flush());
  }
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir_).ok);
  // If the clear had been lost, the old rows would show here; if it had been applied after the
  // write, the list would be empty.
  EXPECT_EQ(store.Entries(), (std::vector<std::pair<std::string, PrefsValue>>{{"GameVersion1", 1}}));
}

TEST_F(StorageTest, AFramesWritesReachTheFileTogetherAndReadsSeeThemAtOnce) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir_).ok);
  store.SetInt("Level", 2);
  store.SetInt("LevelsIndex", 2);
  store.SetInt("LevelWin", 2);
  EXPECT_EQ(store.GetInt("LevelsIndex"), 2);
  // Zero rather than -1, so the table already exists after Open and the three writes are still
  // held in memory, although the read above sees them.
  EXPECT_EQ(RowsOnDisk(), 0);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(RowsOnDisk(), 3);

  store.SetInt("Level", 2);  // the value it already holds: nothing to save
  EXPECT_FALSE(store.HasPendingWrites());
  // With nothing pending, a commit counts as a success.
  EXPECT_TRUE(store.CommitFrame());
}

// The kind changes twice: int to float before any flush, then float to string once a row is
// already in the file. Both must replace the old value.
TEST_F(StorageTest, TheLastWriteDecidesAKeysKindAcrossAReopen) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir_).ok);
    store.SetInt("k", 5);
    store.SetFloat("k", 2.5f);
    EXPECT_EQ(store.GetInt("k", 7), 7);  // another kind reads as the default
    EXPECT_EQ(store.GetFloat("k"), 2.5f);
    ASSERT_TRUE(store.Flush());
    store.SetString("k", "text");
    ASSERT_TRUE(store.Flush());
  }
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir_).ok);
  // One entry, so the change of kind did not leave a second row under the same key.
  EXPECT_EQ(store.Count(), 1u);
  EXPECT_EQ(store.GetString("k"), "text");
  EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
}

TEST_F(StorageTest, BadInputIsRefusedWithAWarningAndChangesNothing) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir_).ok);
  store.SetFloat("GateHealth", 15.0f);
  ASSERT_TRUE(store.Flush());

  store.SetFloat("GateHealth", NAN);
  store.SetInt("", 1);
  // One byte over the limit, as is the string below, to pin the exact boundary.
  store.SetString(std::string(PrefsStore::kMaxKeyBytes + 1, 'k'), "v");
  store.SetString("Huge", std::string(PrefsStore::kMaxStringBytes + 1, 'x'));
  EXPECT_EQ(store.GetFloat("GateHealth"), 15.0f);
  EXPECT_EQ(store.Count(), 1u);
  EXPECT_EQ(store.GetInt("", 3), 3);
  // A refused write queues nothing, so the earlier 15.0 stays both in memory and on disk.
  EXPECT_FALSE(store.HasPendingWrites());
  EXPECT_NE(Log::Recent().find("refused NaN"), std::string::npos);
  EXPECT_NE(Log::Recent().find("key is empty"), std::string::npos);

  store.SetString("Huge", std::string(PrefsStore::kMaxStringBytes, 'x'));  // at the limit: kept
  EXPECT_TRUE(store.Flush());
  store.Close();
  ASSERT_TRUE(store.Open(dir_).ok);
  EXPECT_EQ(store.GetString("Huge").size(), PrefsStore::kMaxStringBytes);
}

TEST_F(StorageTest, ADamagedFileIsSetAsideAndAFreshStoreBegun) {
  // One way to spoil the database. `make` gets the folder as well as the file path because the
  // torn page case builds a real store first, and Open takes a folder.
  struct Damage {
    const char* name;
    std::function<void(const std::string& dir, const std::string& db)> make;
  };
  const Damage cases[] = {
      {"garbage bytes",
       [](const std::string&, const std::string& db) {
         std::ofstream(db, std::ios::binary) << std::string(5000, '\x5a') << "not a database";
       }},
      {"another program's database",
       [](const std::string&, const std::string& db) {
         // This is a valid SQLite file, so being readable is not enough: the store has to notice
         // that the contents are not its own.
         sqlite3* raw = nullptr;
         sqlite3_open(db.c_str(), &raw);
         sqlite3_exec(raw, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 1);",
                      nullptr, nullptr, nullptr);
         sqlite3_close(raw);
       }},
      {"a store with a torn page",
       [](const std::string& dir, const std::string& db) {
         {
           PrefsStore store;
           store.Open(dir);
           // 300 values of 100 bytes come to about 30,000 bytes, which spreads the table over
           // several pages.
           for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
         }  // closing folds the log into the file
         std::fstream f(db, std::ios::binary | std::ios::in | std::ios::out);
         // Page 1, with the SQLite header, stays intact, so the file still looks like a database
         // until the table itself is read.
         f.seekp(4096);  // page 2, the table's root
         f << std::string(4096, '\xab');
       }},
  };
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.name);
    // Each case starts from an empty folder, otherwise files set aside by the previous case would
    // break the count of one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Log::ClearRecent();
    damage.make(dir_, DbPath());
    // Measured before Open, which moves the file away from this path.
    std::uintmax_t damagedSize = fs::file_size(DbPath());

    PrefsStore store;
    OpenResult r = store.Open(dir_);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.recovered);
    EXPECT_FALSE(r.message.empty());
    EXPECT_NE(Log::Recent().find("damaged"), std::string::npos) << Log::Recent();
    EXPECT_EQ(store.Count(), 0u);
    std::vector<fs::path> aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), damagedSize);  // kept as it was, for a player to recover

    store.SetInt("Coins", 12);
    ASSERT_TRUE(store.Flush());
    store.Close();
    // The second open must find a healthy store: recovery happens once and the replacement is
    // accepted as it stands.
    r = store.Open(dir_);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.recovered);
    EXPECT_EQ(store.GetInt("Coins"), 12);
  }
}

// A child commits frames without end and reports each through a pipe; the parent kills it at a
// random moment, reopens the store and compares the contents with the last report.
TEST_F(StorageTest, KillDuringABurstOfFramesLosesNothingCommittedAndNeverHalfAFrame) {
  constexpr int kKeys = 40;
  // Printed with any failure so the same random choices can be drawn again, though the exact
  // moment of the kill still varies.
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 pick(seed);
  // The rounds share one folder and the child resumes from the stored frame number, so later
  // rounds also start from a store left behind by a kill.
  for (int round = 0; round < 4; ++round) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a failed test
      close(acks[0]);
      PrefsStore store;
      // The child leaves through _exit so that it never runs the parent's test teardown. Codes 2,
      // 3 and 4 mean a failed open, commit and report.
      if (!store.Open(dir_).ok) _exit(2);
      // Each frame writes its number into every key, so any torn frame shows as a mismatch.
      const int first = store.GetInt("frame") + 1;
      for (int frame = first;; ++frame) {
        for (int k = 0; k < kKeys; ++k) store.SetInt("k" + std::to_string(k), frame);
        store.SetFloat("f", float(frame));
        store.SetString("s", std::to_string(frame));
        store.SetInt("frame", frame);
        if (!store.CommitFrame()) _exit(3);
        // Acknowledge the frame handed over and the last one the writer has synced.
        int ack[2] = {frame, first - 1 + int(store.DurableFrames())};
        // A pipe write this small is atomic, so a kill cannot leave half a report for the parent
        // to read.
        if (write(acks[1], ack, sizeof ack) != sizeof ack) _exit(4);
        if (frame % 7 == 0) usleep(500);  // now and then a pause, so the writer catches up
      }
    }
    // The parent must drop its own copy of the write end, or the draining read after the kill
    // would wait for ever instead of seeing end of file.
    close(acks[1]);
    int wanted = std::uniform_int_distribution<int>(1, 60)(pick), got = 0, handed = 0, durable = 0, ack[2];
    while (got < wanted && read(acks[0], ack, sizeof ack) == sizeof ack) handed = ack[0], durable = ack[1], ++got;
    ASSERT_EQ(got, wanted) << "the writer died on its own";
    // Up to 4 ms of extra delay, so that the kill can land at different points within a frame.
    usleep(std::uniform_int_distribution<unsigned>(0, 4000)(pick));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Proves that the signal ended the child, not one of its own exits.
    ASSERT_TRUE(WIFSIGNALED(status));
    while (read(acks[0], ack, sizeof ack) == sizeof ack) handed = ack[0], durable = ack[1];  // sent before the kill
    close(acks[0]);

    PrefsStore store;
    OpenResult r = store.Open(dir_);
    ASSERT_TRUE(r.ok);
    ASSERT_FALSE(r.recovered);
    int stored = store.GetInt("frame");
    // If the last report was handed 50 and durable 47, then anything from 47 to 51 is correct. 51
    // is possible because the child may have committed it and died before reporting.
    EXPECT_GE(stored, durable);     // nothing the writer had synced is lost
    EXPECT_LE(stored, handed + 1);  // the frame being handed over may or may not have made it
    for (int k = 0; k < kKeys; ++k) EXPECT_EQ(store.GetInt("k" + std::to_string(k)), stored) << k;
    EXPECT_EQ(store.GetFloat("f"), float(stored));
    // A kill before the first frame was synced leaves no frame at all, and no string.
    EXPECT_EQ(store.GetString("s"), stored > 0 ? std::to_string(stored) : "");
  }
}

TEST_F(StorageTest, AFailedCommitKeepsItsWritesAndLandsOnALaterFrame) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir_).ok);
  store.SetInt("Coins", 10);
  ASSERT_TRUE(store.Flush());

  // A cap on file growth fails the next write to the log just as a full disk does.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit cap = saved;
  // The limit is the larger of the two present sizes, so the 256 KiB string below needs growth
  // that the system will refuse.
  cap.rlim_cur = std::max(fs::file_size(DbPath()), fs::file_size(DbPath() + "-wal"));
  // By default this signal ends the process. Ignored, it lets the write return an error that the
  // store can handle.
  signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &cap);
  store.SetInt("Coins", 20);
  store.SetString("Big", std::string(256 * 1024, 'x'));
  // Results are kept in variables until the limit is lifted, because the cap holds for the whole
  // process, including test output sent to a file.
  bool first = store.Flush();
  bool told = store.TakeSaveFailure();
  bool second = store.Flush();
  // Taking the failure clears it, and the second failed flush does not raise it again.
  bool toldAgain = store.TakeSaveFailure();
  bool framesSayItFails = !store.CommitFrame();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);

  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_TRUE(told);  // the game can tell the player at once
  EXPECT_FALSE(toldAgain);
  EXPECT_TRUE(framesSayItFails);
  EXPECT_EQ(Log::ErrorCount(), 1);  // retried every frame, reported once
  EXPECT_EQ(store.GetInt("Coins"), 20);
  EXPECT_TRUE(store.HasPendingWrites());

  store.SetInt("Level", 2);
  // One flush now lands the writes kept from the failed attempts together with the new "Level".
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.TakeSaveFailure());
  store.Close();
  ASSERT_TRUE(store.Open(dir_).ok);
  EXPECT_EQ(store.GetInt("Coins"), 20);
  EXPECT_EQ(store.GetString("Big").size(), 256u * 1024u);
  EXPECT_EQ(store.GetInt("Level"), 2);
}

// Runs `check` in a child process that cannot write `dir` or the files in it (as another user
// when the tests run as root, whom permissions do not stop), and returns its exit code.
int WithoutWriteAccess(const std::string& dir, bool folderWritable, const std::function<int()>& check) {
  fs::permissions(dir, folderWritable ? fs::perms::all : fs::perms(0555));
  for (const auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), fs::perms(0444));
  pid_t child = fork();
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The group has to change first, since the process may no longer do so once it has given up
    // root.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    _exit(check());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Access is given back so that the caller can reopen the store and the folder can be emptied and
  // removed.
  fs::permissions(dir, fs::perms::owner_all);
  for (const auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), fs::perms(0644));
  // 99 means the child did not exit normally and 90 that it could not switch user; both lie
  // outside the codes the check returns.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST_F(StorageTest, AStoreWeCannotWriteShowsItsProgressAndSaysItCannotSave) {
  // The two cases fail differently. With a writable folder only the file refuses writes; with a
  // read-only one SQLite cannot create the -wal and -shm files that WAL mode normally needs even
  // for reading.
  for (bool folderWritable : {true, false}) {
    SCOPED_TRACE(folderWritable ? "read-only file" : "read-only folder, file in WAL mode");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    {
      PrefsStore store;
      ASSERT_TRUE(store.Open(dir_).ok);
      store.SetInt("Level", 4);
      store.SetInt("Coins", 70);
    }
    ASSERT_FALSE(fs::exists(DbPath() + "-wal"));  // a clean close leaves the main file alone
    // Expectations that fail in the child would not reach this process, so each check has its own
    // exit code and the number shows which one failed.
    int code = WithoutWriteAccess(dir_, folderWritable, [&] {
      PrefsStore store;
      OpenResult r = store.Open(dir_);
      if (r.ok || store.IsOpen()) return 1;  // it must not claim to be saving
      if (r.message != PrefsStore::kCannotSaveMessage) return 2;
      if (store.GetInt("Level") != 4 || store.GetInt("Coins") != 70) return 3;  // the saved progress shows
      store.SetInt("Level", 5);
      if (store.GetInt("Level") != 5) return 4;  // and the game plays on in memory
      return 0;
    });
    EXPECT_EQ(code, 0);
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir_).ok);
    // 4 rather than 5: the child's change lived only in its memory.
    EXPECT_EQ(store.GetInt("Level"), 4);  // left as it was
  }
}

TEST_F(StorageTest, ADamagedStoreIsMovedAsideWithItsLogUntouched) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir_).ok);
    store.SetInt("Level", 4);
  }
  // A log from another database beside ours: read through it, our file looks like someone else's.
  std::string foreign = dir_ + "/other.db";
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(foreign.c_str(), &raw), SQLITE_OK);
  // Turning off automatic checkpoints keeps the pages in the log, so the copy made next has
  // content in it.
  sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; PRAGMA application_id=7;"
                    "CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr);
  // Has to happen before the close below, because the last connection to close folds the log into
  // its database and deletes it.
  fs::copy_file(foreign + "-wal", DbPath() + "-wal");
  sqlite3_close(raw);
  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string mainBefore = bytes(DbPath()), walBefore = bytes(DbPath() + "-wal");

  PrefsStore store;
  OpenResult r = store.Open(dir_);
  EXPECT_TRUE(r.ok);
  ASSERT_TRUE(r.recovered);
  std::vector<fs::path> aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(bytes(aside[0].string()), mainBefore);  // the log was not folded into it
  EXPECT_EQ(bytes(aside[0].string() + "-wal"), walBefore);
  // The file moved aside, read alone, still holds the player's level.
  ASSERT_EQ(sqlite3_open_v2(("file:" + aside[0].string() + "?immutable=1").c_str(), &raw,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK);
  // The immutable=1 in the open above makes SQLite ignore the -wal beside the file, so the level
  // can only come from the main file.
  sqlite3_stmt* s = nullptr;
  int level = 0;
  if (sqlite3_prepare_v2(raw, "SELECT value FROM prefs WHERE key = 'Level'", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW)
    level = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(raw);
  EXPECT_EQ(level, 4);
}

TEST_F(StorageTest, AnUnusableDataDirectoryLeavesAWorkingStoreInMemoryAndSaysSo) {
  // A regular file where a folder is expected fails even for root, whom permissions would not
  // stop.
  std::string notADir = dir_ + "/file";
  std::ofstream(notADir) << "x";
  PrefsStore store;
  OpenResult r = store.Open(notADir);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.recovered);
  EXPECT_FALSE(r.message.empty());
  EXPECT_FALSE(store.IsOpen());
  EXPECT_NE(Log::Recent().find("memory only"), std::string::npos);
  store.SetInt("Coins", 3);
  EXPECT_EQ(store.GetInt("Coins"), 3);
  // Commits succeed in memory-only mode, so the caller learns that nothing is saved from the
  // result of Open, not from here.
  EXPECT_TRUE(store.CommitFrame());
}

TEST_F(StorageTest, TheCurrentStoreFallsBackToMemoryWhenNoneIsInstalled) {
  // The value is read back through a second call, so both calls must reach the same fallback
  // store.
  PrefsStore::Current().SetInt("FallbackKey", 1);
  EXPECT_EQ(PrefsStore::Current().GetInt("FallbackKey"), 1);
  {
    PrefsStore store;
    PrefsStore::SetCurrent(&store);
    EXPECT_EQ(&PrefsStore::Current(), &store);
    EXPECT_FALSE(PrefsStore::Current().HasKey("FallbackKey"));
  }  // a destroyed store uninstalls itself
  EXPECT_EQ(PrefsStore::Current().GetInt("FallbackKey"), 1);
  // The fallback outlives this test, so the key is removed before another test can see it.
  PrefsStore::Current().DeleteAll();
}

TEST_F(StorageTest, TheDefaultDataDirectoryFollowsXdgThenHomeAndExists) {
  // Copies the value, because the pointer from getenv may not survive a later setenv. An empty
  // optional records that the variable was unset, which differs from being set to nothing.
  auto saveEnv = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    v ? setenv(name, v->c_str(), 1) : unsetenv(name);
  };
  auto xdg = saveEnv("XDG_DATA_HOME"), home = saveEnv("HOME");

  setenv("XDG_DATA_HOME", (dir_ + "/xdg").c_str(), 1);
  std::string fromXdg = PrefsStore::DefaultDataDir();
  // A relative XDG_DATA_HOME counts as unset, so the result must come from HOME.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", dir_.c_str(), 1);
  std::string fromHome = PrefsStore::DefaultDataDir();
  // Both variables are restored before the checks, so a failed one cannot leave later tests with a
  // changed environment.
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);

  EXPECT_EQ(fromXdg, dir_ + "/xdg/" + Product::Get().folder);
  EXPECT_EQ(fromHome, dir_ + "/.local/share/" + Product::Get().folder);
  // Asking for the default folder also creates it: nothing in this test made either path.
  EXPECT_TRUE(fs::is_directory(fromXdg));
  EXPECT_TRUE(fs::is_directory(fromHome));
}

}  // namespace
}  // namespace wb
