// Long work over many items shared between the calling thread and one more.
#pragma once

#include <cstddef>
#include <exception>
#include <thread>

namespace kobuto {

// Runs work(from, to) for the items [0, split) on this thread and for
// [split, n) on a thread of its own meanwhile. An exception from either part
// is thrown here once both have ended.
template <class Work>
void RunInTwoParts(size_t split, size_t n, Work&& work) {
  std::exception_ptr failed;
  std::thread later([&] {
    try {
      work(split, n);
    } catch (...) {
      failed = std::current_exception();
    }
  });
  try {
    work(size_t{0}, split);
  } catch (...) {
    later.join();
    throw;
  }
  later.join();
  if (failed) std::rethrow_exception(failed);
}

// Whether this machine runs two threads at once.
inline bool TwoThreadsPay() { return std::thread::hardware_concurrency() >= 2; }

}  // namespace kobuto
