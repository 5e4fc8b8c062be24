#pragma once
// Marks memory a program keeps for reuse as out of bounds for the address
// sanitizer while it is kept, so that a use of it in that time is still found.
// Without the sanitizer these do nothing.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VELAN_MEMORY_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELAN_MEMORY_POISON 1
#endif
#endif
#if defined(VELAN_MEMORY_POISON)
#include <sanitizer/asan_interface.h>
#endif

namespace platform {

inline void PoisonKeptMemory(const void* p, size_t bytes) {
#if defined(VELAN_MEMORY_POISON)
  ASAN_POISON_MEMORY_REGION(p, bytes);
#else
  (void)p, (void)bytes;
#endif
}

inline void UnpoisonKeptMemory(const void* p, size_t bytes) {
#if defined(VELAN_MEMORY_POISON)
  ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#else
  (void)p, (void)bytes;
#endif
}

}  // namespace platform
