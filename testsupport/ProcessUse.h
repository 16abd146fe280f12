#pragma once
// What the process holds, for the tests and benchmarks that look for memory
// or threads a library leaves behind over load/free or connect cycles. An
// object of its own, so a benchmark that links only this pulls in nothing
// else of testsupport.

namespace wbtest {

// Bytes in use in every heap of the process (the C runtime allocates from
// a heap of its own, not the process heap).
long long HeapBytesInUse();

// Threads of this process: a receive thread left behind shows.
int ThreadCount();

}  // namespace wbtest
