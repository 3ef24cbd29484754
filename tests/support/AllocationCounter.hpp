#pragma once
// Every operator new of a program that links the counter (its replacement of the global operator
// new lives in AllocationCounter.cpp, so only the programs that count pay for counting).
namespace korvane::allocations {
long count();  // operator new calls so far
long bytes();  // bytes they asked for
}  // namespace korvane::allocations
