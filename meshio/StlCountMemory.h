#pragma once
// What each thread's last counting calls reported, by file path, so that a
// read call stores at most the facets its caller allocated for.
//
// The file readers' read calls take no count (their int argument is unused),
// and worked the bound out from the file again at read time: a part file
// that grew between a caller's counting call and its read call (a CAD export
// still writing it, a second process rewriting it) made the read write past
// the caller's arrays. The caller allocated for what its counting call
// reported, on the same thread, for the same path: the counting exports
// remember that, and the read exports keep to it. A read of a path this
// thread did not count keeps to the file as it is at read time, the only
// bound there is.
//
// A small fixed table guarded by a lock: no allocation, no thread-local
// storage (which would outlive an unloaded library), no state that one
// thread's calls can see of another's.
class CStlCountMemory {
public:
    // This thread's counting call for `path` reported `facets` (0 for a
    // failed count: the caller has nothing to read).
    static void Remember(const char* path, int facets);
    // The count this thread's last counting call for `path` reported.
    static bool Recall(const char* path, int* facetsOut);
};
