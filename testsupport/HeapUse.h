#pragma once
// The process's heap use, for the tests and benchmarks that look for memory
// a library leaves behind over load/free cycles. An object of its own, so a
// benchmark that links only this pulls in nothing else of testsupport.

namespace wbtest {

// Bytes in use in every heap of the process (the C runtime allocates from
// a heap of its own, not the process heap).
long long HeapBytesInUse();

}  // namespace wbtest
