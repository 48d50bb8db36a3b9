/*
 * Readies a data folder and holds it through an flock on a file inside it. Lock creates that file
 * but not the folder, so the folder must exist by then. The descriptor in fd_ is the hold itself,
 * kept until destruction or until a later Lock replaces it.
 */
#include "platform/storage/DataDir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/Product.h"

namespace wb {

namespace fs = std::filesystem;

std::string DataDir::LockName() { return Product::Get().folder + ".lock"; }

DataDir::~DataDir() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

std::string DataDir::Prepare(const std::string& dir) {
  if (dir.empty()) return "no folder given";
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) {
    if (errno != ENOENT) return std::string("cannot look at it (") + std::strerror(errno) + ")";
    std::error_code ec;
    fs::path parent = fs::path(dir).lexically_normal().parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) return "cannot create " + parent.string() + " (" + ec.message() + ")";
    // EEXIST is accepted because another process may create the folder first; the second stat then
    // feeds the checks below.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::string("cannot create it (") + std::strerror(errno) + ")";
    if (::stat(dir.c_str(), &st) != 0) return std::string("cannot look at it (") + std::strerror(errno) + ")";
  }
  if (!S_ISDIR(st.st_mode)) return "it is not a folder";
  if (st.st_uid != ::geteuid()) {
    return "it belongs to another user (uid " + std::to_string(st.st_uid) + "); choose a folder of your own";
  }
  return "";
}

bool DataDir::Lock(const std::string& dir, std::string* why) {
  std::string path = (fs::path(dir) / LockName()).string();
  // Without O_CLOEXEC a spawned program would inherit the descriptor and could keep the lock after
  // the game exits.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (why) *why = "cannot open " + path + " (" + std::strerror(errno) + ")";
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may overwrite errno.
    int err = errno;
    ::close(fd);
    if (why) {
      *why = err == EWOULDBLOCK ? "another " + Product::Get().name + " is already playing from this folder; close it first"
                                : "cannot lock " + path + " (" + std::strerror(err) + ")";
    }
    return false;
  }
  // The old hold goes only once the new one is won, so a failed call keeps it.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return true;
}

}  // namespace wb
