// Progress-store frame costs. The frame pays for queuing its writes and handing them to the writer
// thread (the *AndCommit benches); the *Durable benches also wait for the sync (WAL,
// synchronous=FULL), which is what the writer thread spends per batch.
// The store lives under WB_BENCH_DIR, else the system temp directory; put it on the disk whose
// sync cost you want to know (a tmpfs makes the sync free).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Storage.h"

namespace {
namespace fs = std::filesystem;

struct BenchStore {
  std::string dir;
  wb::PrefsStore store;
  BenchStore() {
    const char* base = std::getenv("WB_BENCH_DIR");
    std::string pattern = ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "wb-bench-XXXXXX";
    dir = mkdtemp(pattern.data()) ? pattern : "";
    store.Open(dir);
  }
  ~BenchStore() {
    store.Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

std::vector<std::string> Keys(const char* base, int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back(base + std::to_string(i));
  return keys;
}

// A heavy frame: 1,000 changed values, then the end-of-frame commit.
void BM_Frame1000WritesAndCommit(benchmark::State& state) {
  BenchStore b;
  std::vector<std::string> keys = Keys("BowSkinProgression", 1000);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (const std::string& k : keys) b.store.SetInt(k, frame);
    if (!b.store.CommitFrame()) state.SkipWithError("commit failed");
  }
}
BENCHMARK(BM_Frame1000WritesAndCommit)->Unit(benchmark::kMillisecond)->UseRealTime();

// A level end: about twenty values of all three kinds, one of them the level-order record.
void BM_LevelEnd20WritesAndCommit(benchmark::State& state) {
  BenchStore b;
  std::vector<std::string> ints = Keys("UpgradeLockButton", 15);
  std::string order = R"({"order":[)";
  for (int i = 0; i < 80; ++i) order += std::to_string((i * 37) % 80) + (i < 79 ? "," : "]}");
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (const std::string& k : ints) b.store.SetInt(k, frame);
    b.store.SetFloat("GateHealth", 15.0f + float(frame));
    b.store.SetFloat("BowShootSpeed", 1.0f / float(frame));
    b.store.SetFloat("ChestUpgrade", float(frame));
    b.store.SetString("LevelsRandomizationOrder", order + std::to_string(frame));
    b.store.DeleteKey("BonusLevelsRandomizationOrder");
    b.store.SetString("BonusLevelsRandomizationOrder", order);
    if (!b.store.CommitFrame()) state.SkipWithError("commit failed");
  }
}
BENCHMARK(BM_LevelEnd20WritesAndCommit)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same level end, waiting until it is on the disk: the sync the frame no longer pays for.
void BM_LevelEnd20WritesDurable(benchmark::State& state) {
  BenchStore b;
  std::vector<std::string> ints = Keys("UpgradeLockButton", 15);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (const std::string& k : ints) b.store.SetInt(k, frame);
    b.store.SetFloat("GateHealth", 15.0f + float(frame));
    if (!b.store.Flush()) state.SkipWithError("commit failed");
  }
}
BENCHMARK(BM_LevelEnd20WritesDurable)->Unit(benchmark::kMillisecond)->UseRealTime();

// A level end every frame for a while, as the frame loop sees it: the worst hand-off time while
// the writer is busy with the batch before (the queue merges, so it never grows).
void BM_LevelEndEveryFrameWorstHandOff(benchmark::State& state) {
  BenchStore b;
  std::vector<std::string> ints = Keys("UpgradeLockButton", 15);
  int frame = 0;
  std::vector<double> ms;
  for (auto _ : state) {
    ++frame;
    auto start = std::chrono::steady_clock::now();
    for (const std::string& k : ints) b.store.SetInt(k, frame);
    b.store.CommitFrame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  b.store.Flush();
  std::sort(ms.begin(), ms.end());
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["max_ms"] = ms.back();
  state.counters["unsynced_batches_max"] = wb::PrefsStore::kMaxUnsyncedBatches;
}
BENCHMARK(BM_LevelEndEveryFrameWorstHandOff)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Most frames write nothing; their commit must cost nothing.
void BM_QuietFrameCommit(benchmark::State& state) {
  BenchStore b;
  b.store.SetInt("Coins", 1);
  b.store.CommitFrame();
  for (auto _ : state) benchmark::DoNotOptimize(b.store.CommitFrame());
}
BENCHMARK(BM_QuietFrameCommit);

void BM_MirrorRead(benchmark::State& state) {
  BenchStore b;
  std::vector<std::string> keys = Keys("ArrowsUpgrade", 50);
  for (const std::string& k : keys) b.store.SetInt(k, 1);
  b.store.CommitFrame();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(b.store.GetInt(keys[i++ % keys.size()]));
}
BENCHMARK(BM_MirrorRead);

}  // namespace
