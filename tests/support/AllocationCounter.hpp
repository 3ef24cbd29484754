#pragma once
// Every operator new of a program that links the counter (its replacement of the global operator
// new lives in AllocationCounter.cpp, so only the programs that count pay for counting).
namespace korvane::allocations {
long count();  // operator new calls so far
long bytes();  // bytes they asked for
// While on, every operator new writes its size and the call stack to stderr: how an allocation
// nobody expected is found (read the addresses with addr2line, or link with -rdynamic for names).
void trace(bool on);
}  // namespace korvane::allocations
