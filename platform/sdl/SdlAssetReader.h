#pragma once
// SdlAssetReader: the game's content read through SDL's RWops, which on Android opens the files
// packed in the app's assets (and on the desktop plain files), below `root` ("" on a phone: the
// assets' top). Names are checked by ResourceReader as for the other readers.

#include <string>

#include "platform/resources/ResourceReader.h"

namespace wb {

class SdlAssetReader final : public ResourceReader {
 public:
  explicit SdlAssetReader(std::string root) : root_(std::move(root)) {}
  std::string Where(std::string_view name) const override;

 protected:
  bool ReadValid(const std::string& name, std::string& out, std::string* why) const override;
  bool Has(const std::string& name) const override;

 private:
  std::string root_;
};

}  // namespace wb
