#pragma once
// The folder that holds the player's progress and logs. It is made private (0700) when created,
// it must belong to the user running the game (a folder someone else owns could be read or
// swapped under us), and one game at a time holds it through a lock file, so two games never
// write one store.

#include <string>

namespace wb {

class DataDir {
 public:
  static std::string LockName();  // the product's folder name + ".lock"

  DataDir() = default;
  ~DataDir();  // releases the lock
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;

  // Creates `dir` if it is missing (its last part 0700) and checks that it is a folder of ours;
  // "" when it may be used, else what is wrong with it.
  static std::string Prepare(const std::string& dir);
  // Takes the folder's lock; false, with why, while another game holds it.
  bool Lock(const std::string& dir, std::string* why);

 private:
  int fd_ = -1;
};

}  // namespace wb
