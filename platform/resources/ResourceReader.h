#pragma once
// ResourceReader: where the game's content (levels, the interface font) is read from, by a name
// inside the content with '/' between its parts ("levels/catalogue.json"). Today that is a
// folder (the build's data folder, beside the program) or one packed file of ours
// (ResourcePack); on a phone it is the app's packaged assets, read through SDL (SdlAssetReader).
// Names are checked before anything is opened: a name from a content file can never reach
// outside the content (no "..", no absolute path, no empty part). Reads are bounded in size.

#include <memory>
#include <string>
#include <string_view>

namespace wb {

class ResourceReader {
 public:
  static constexpr size_t kMaxBytes = 64u << 20;  // a larger file is refused

  virtual ~ResourceReader() = default;

  // A folder, or a file made by ResourcePack::Write; null (and *why says why) when `root` is
  // neither.
  static std::unique_ptr<ResourceReader> Open(const std::string& root, std::string* why);

  // The bytes of `name`; false, with why (naming the file), when it is refused, missing,
  // unreadable or too large.
  bool Read(std::string_view name, std::string& out, std::string* why) const;
  bool Exists(std::string_view name) const;
  virtual std::string Where(std::string_view name) const = 0;  // the file, as messages name it
  static bool ValidName(std::string_view name);

  // The content the game reads; null until the app installs one (tests then read the source
  // tree's content). Not owned.
  static const ResourceReader* Installed();
  static void Install(const ResourceReader* reader);

 protected:
  // `name` is valid here. False with why when it cannot be read.
  virtual bool ReadValid(const std::string& name, std::string& out, std::string* why) const = 0;
  virtual bool Has(const std::string& name) const = 0;
};

}  // namespace wb
