#pragma once
// Working memory of one reader call, taken from a few buffers the library
// keeps for its lifetime.
//
// Under Wine a block of this size is mapped for each allocation and
// unmapped when freed, and its pages are faulted in anew: on a 2,000-facet
// part file that cost more than opening and reading the file (0.5 of the
// 0.74 ms a read call took). The kept buffers are static, zero pages until
// first touched, and need no freeing when the library goes; a call finding
// them all in use (several threads reading at once) allocates as before.
#include <cstddef>
#include <memory>

class CStlScratch {
public:
    static constexpr size_t kSlotBytes = 256 * 1024;

    // At least `bytes` bytes, not cleared.
    explicit CStlScratch(size_t bytes);
    ~CStlScratch();
    CStlScratch(const CStlScratch&) = delete;
    CStlScratch& operator=(const CStlScratch&) = delete;

    unsigned char* Data() const { return m_data; }
    // What may be used: a kept buffer's whole length, or `bytes`.
    size_t Size() const { return m_size; }

private:
    unsigned char* m_data = nullptr;
    size_t m_size = 0;
    int m_slot = -1;
    std::unique_ptr<unsigned char[]> m_owned;
};
