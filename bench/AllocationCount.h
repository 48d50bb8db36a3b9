#pragma once
// Counts the program's allocations by replacing the global operator new: include it in the one
// source file of a bench program that reads `bench::allocations`.

#include <atomic>
#include <cstdlib>
#include <new>

namespace wb::bench {
inline std::atomic<long> allocations{0};
}  // namespace wb::bench

void* operator new(std::size_t n) {
  ++wb::bench::allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
