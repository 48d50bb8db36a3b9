/*
 * Checks content names and passes them on to whichever storage holds the content. Open picks the
 * storage by what the root is: a directory gets a FolderReader, anything else that exists is tried
 * as a pack. Read and Exists are the public way in and run ValidName before the virtual ReadValid
 * or Has, so implementations can join a name to their root without checking it again. The
 * installed reader is one plain global pointer, separate from what Open returns.
 */
#include "platform/resources/ResourceReader.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "platform/resources/ResourcePack.h"

namespace wb {

namespace {

const ResourceReader* g_installed = nullptr;

// Content as plain files below a folder.
class FolderReader final : public ResourceReader {
 public:
  explicit FolderReader(std::string root) : root_(std::move(root)) {}
  std::string Where(std::string_view name) const override { return root_ + "/" + std::string(name); }

 protected:
  bool Has(const std::string& name) const override {
    struct stat st {};
    return ::stat(Where(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }
  bool ReadValid(const std::string& name, std::string& out, std::string* why) const override {
    const std::string path = Where(name);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      if (why) *why = path + ": no such file";
      return false;
    }
    // Testing the reported size first refuses a huge file before any of it is loaded into memory.
    if (size_t(st.st_size) > kMaxBytes) {
      if (why) *why = path + ": " + std::to_string(st.st_size) + " bytes, more than a content file may have";
      return false;
    }
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
      if (why) *why = path + ": cannot read the file";
      return false;
    }
    if (out.size() > kMaxBytes) {  // it grew while we read it
      if (why) *why = path + ": more bytes than a content file may have";
      return false;
    }
    return true;
  }

 private:
  std::string root_;
};

}  // namespace

std::unique_ptr<ResourceReader> ResourceReader::Open(const std::string& root, std::string* why) {
  struct stat st {};
  if (::stat(root.c_str(), &st) != 0) {
    if (why) *why = root + ": no such folder or file";
    return nullptr;
  }
  if (S_ISDIR(st.st_mode)) return std::make_unique<FolderReader>(root);
  return ResourcePack::Open(root, why);
}

bool ResourceReader::ValidName(std::string_view name) {
  if (name.empty() || name.size() > 1024 || name.front() == '/') return false;
  size_t start = 0;
  // The `<=` gives a trailing slash one more round: for "a/", start becomes 2, equal to the size,
  // and the empty part found there is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  for (char c : name)
    if (c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

bool ResourceReader::Read(std::string_view name, std::string& out, std::string* why) const {
  // Cleared before the name check, so a refused name does not leave the caller with old bytes.
  out.clear();
  if (!ValidName(name)) {
    // The quoted name is cut to 200 characters to keep the message short.
    if (why) *why = "'" + std::string(name.substr(0, 200)) + "': not a name inside the game's content";
    return false;
  }
  return ReadValid(std::string(name), out, why);
}

bool ResourceReader::Exists(std::string_view name) const { return ValidName(name) && Has(std::string(name)); }

const ResourceReader* ResourceReader::Installed() { return g_installed; }
void ResourceReader::Install(const ResourceReader* reader) { g_installed = reader; }

}  // namespace wb
