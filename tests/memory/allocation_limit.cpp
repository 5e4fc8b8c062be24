/*
 * Replaces the global operator new and delete with forms over malloc and free, where one countdown
 * decides whether an allocation fails. FailAllocation arms it, the code under test runs, Disarm
 * stops it, and Failed still answers afterwards.
 */
#include "tests/memory/allocation_limit.h"

#include <cstdlib>
#include <new>

namespace {

long countdown = -1;  // allocations until the failing one; -1 none armed
bool failed = false;

void* Allocate(std::size_t size) {
  // After FailAllocation(2) two calls pass, finding 2 and 1; the third finds 0, throws and leaves
  // -1, so later calls succeed.
  if (countdown >= 0 && countdown-- == 0) {
    failed = true;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which would read as exhausted memory, so one byte is requested.
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

namespace allocation_limit {

void FailAllocation(long n) {
  countdown = n;
  failed = false;
}

void Disarm() { countdown = -1; }

bool Failed() { return failed; }

}  // namespace allocation_limit

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
