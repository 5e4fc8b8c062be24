#pragma once
// The test binary's own operator new: every allocation goes to malloc, and a
// test can make one allocation fail with std::bad_alloc, as on a computer that
// has run out of memory.
namespace allocation_limit {

// The allocation n places from now (0: the next one) fails; the others succeed.
void FailAllocation(long n);
// No allocation fails; the count of the last armed failure is kept.
void Disarm();
// The armed allocation has failed.
bool Failed();

}  // namespace allocation_limit
