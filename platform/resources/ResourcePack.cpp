/*
 * Turns a folder tree into one packed file and serves named entries back out of it. Write holds
 * the contents of all the files in memory, builds an index with precomputed offsets, then appends
 * the data in the same order. Open parses and checks only that index, keeping the path and a map
 * of offsets rather than an open stream. ReadValid looks a name up in the map and relies on the
 * bounds checked by Open.
 */
#include "platform/resources/ResourcePack.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace wb {

namespace {

void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}
void PutU64(std::string& s, uint64_t v) {
  for (int i = 0; i < 8; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}
// Rebuilds a number from its lowest byte upwards in memory by folding in the last byte first: 2C
// 01 00 00 gives 1, then 1 * 256 + 44 = 300. `bytes` may be at most 8, the size of the buffer; on
// a short read v is left untouched.
bool GetU(std::istream& in, int bytes, uint64_t& v) {
  unsigned char b[8];
  if (!in.read(reinterpret_cast<char*>(b), bytes)) return false;
  v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[i];
  return true;
}

}  // namespace

bool ResourcePack::Write(const std::string& folder, const std::string& out, std::string* why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> names;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(fs::relative(it->path(), folder, ec).generic_string());
  if (ec) {
    if (why) *why = folder + ": " + ec.message();
    return false;
  }
  // Directory iteration has no specified order, so sorting makes the same tree give the same pack.
  std::sort(names.begin(), names.end());
  std::vector<std::string> data;
  for (const std::string& n : names) {
    if (!ValidName(n)) {
      if (why) *why = folder + "/" + n + ": not a name a pack can hold";
      return false;
    }
    std::ifstream in(folder + "/" + n, std::ios::binary);
    data.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without the end-of-file bit, and is
    // caught here.
    if (!in && !in.eof()) {
      if (why) *why = folder + "/" + n + ": cannot read the file";
      return false;
    }
  }
  std::string index(kMagic, sizeof kMagic - 1);
  PutU32(index, uint32_t(names.size()));
  uint64_t offset = index.size();
  // Offsets count from the start of the file, so the index length must be known before any entry
  // is written. With one file "a.txt", the magic and count take 12 bytes and its entry 4 + 5 + 16
  // = 25, so its data starts at 37.
  for (const std::string& n : names) offset += 4 + n.size() + 16;
  for (size_t i = 0; i < names.size(); ++i) {
    PutU32(index, uint32_t(names[i].size()));
    index += names[i];
    PutU64(index, offset);
    PutU64(index, data[i].size());
    offset += data[i].size();
  }
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << index;
  for (const std::string& d : data) file << d;
  // Closing first flushes the buffered bytes, so a failure in that last write also shows in the
  // test below.
  file.close();
  if (!file) {
    if (why) *why = out + ": cannot write the pack";
    return false;
  }
  return true;
}

std::unique_ptr<ResourcePack> ResourcePack::Open(const std::string& path, std::string* why) {
  auto fail = [&](const std::string& what) {
    if (why) *why = path + ": " + what;
    return nullptr;
  };
  std::error_code ec;
  const uint64_t fileSize = std::filesystem::file_size(path, ec);
  if (ec) return fail("cannot read it");
  std::ifstream in(path, std::ios::binary);
  char magic[sizeof kMagic - 1];
  if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
    return fail("neither a folder nor a content pack");
  uint64_t count = 0;
  if (!GetU(in, 4, count) || count > kMaxEntries) return fail("a damaged content pack (its entry count)");
  std::unique_ptr<ResourcePack> pack(new ResourcePack());
  pack->path_ = path;
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t length = 0, offset = 0, size = 0;
    if (!GetU(in, 4, length) || length == 0 || length > 1024) return fail("a damaged content pack (a name)");
    std::string name(size_t(length), '\0');
    if (!in.read(name.data(), std::streamsize(length)) || !GetU(in, 8, offset) || !GetU(in, 8, size))
      return fail("a damaged content pack (cut short)");
    if (!ValidName(name)) return fail("a damaged content pack (a name outside the content)");
    // Comparing size with what remains after offset avoids the sum offset + size, which could wrap
    // around in 64 bits. The first test keeps the subtraction from going below zero. In a 100-byte
    // file, offset 90 accepts size 10 and refuses 11.
    if (offset > fileSize || size > fileSize - offset || size > kMaxBytes)
      return fail("a damaged content pack (" + name + " lies outside the file)");
    pack->entries_[name] = {offset, size};
  }
  return pack;
}

bool ResourcePack::ReadValid(const std::string& name, std::string& out, std::string* why) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    if (why) *why = Where(name) + ": not in the pack";
    return false;
  }
  // A stream of its own for each call means that reads share no file position.
  std::ifstream in(path_, std::ios::binary);
  out.resize(size_t(it->second.size));
  if (!in.seekg(std::streamoff(it->second.offset)) || !in.read(out.data(), std::streamsize(out.size()))) {
    out.clear();
    if (why) *why = Where(name) + ": cannot read it from the pack";
    return false;
  }
  return true;
}

}  // namespace wb
