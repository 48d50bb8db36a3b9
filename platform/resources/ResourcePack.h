#pragma once
// ResourcePack: the game's content packed into one file of ours, so a build can carry it as a
// single asset. The file is "WBPACK1\n", the number of entries (u32), then for each its name
// (u32 length, bytes), offset and size (u64 each, from the start of the file), then the data;
// numbers little-endian. Opening checks the whole index (names, bounds) before anything is read.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/resources/ResourceReader.h"

namespace wb {

class ResourcePack final : public ResourceReader {
 public:
  static constexpr char kMagic[] = "WBPACK1\n";
  static constexpr uint32_t kMaxEntries = 100000;

  // Packs every file below `folder` (names relative to it) into `out`; false with why.
  static bool Write(const std::string& folder, const std::string& out, std::string* why);
  static std::unique_ptr<ResourcePack> Open(const std::string& path, std::string* why);

  std::string Where(std::string_view name) const override { return path_ + ":" + std::string(name); }
  size_t size() const { return entries_.size(); }

 protected:
  bool ReadValid(const std::string& name, std::string& out, std::string* why) const override;
  bool Has(const std::string& name) const override { return entries_.count(name) > 0; }

 private:
  struct Entry {
    uint64_t offset = 0, size = 0;
  };
  ResourcePack() = default;
  std::string path_;
  std::map<std::string, Entry> entries_;
};

}  // namespace wb
