#pragma once
// Binary STL files: the binary-or-ASCII test and the reader.
#include "StlScratch.h"

#include <cstddef>

class CMeshBox;
class CStlFile;

enum class StlFileKind { NotOpened = -1, Binary = 0, Ascii = 1 };

// The first bytes of an opened mesh file, taken with one read: the 84-byte
// head (zero-filled past the end of a shorter file) and, for a file of up to
// kBytes bytes, the whole of it. Opens, reads and allocations each cost a
// trip through Wine, and on a part file of a few thousand facets they cost
// far more than the copying: a reader takes what it needs from here first.
class CStlFileStart {
public:
    static constexpr size_t kBytes = 84 + 4096 * 50;

    // Reads from the start of `file` (just opened).
    explicit CStlFileStart(CStlFile& file);

    long long FileSize() const { return m_fileSize; }
    const unsigned char* Data() const { return m_scratch.Data(); }
    // Bytes held: at least the 84 of the head, the file's own bytes first.
    size_t Bytes() const { return m_bytes; }
    // The bytes the file gave (its whole content when HoldsWholeFile).
    size_t BytesRead() const { return m_read; }
    bool HoldsWholeFile() const
    {
        return m_fileSize >= 0 && static_cast<long long>(m_read) == m_fileSize;
    }

    // The binary test on the head and the file's size; see CBinaryStlFile::Probe.
    StlFileKind Kind(int* countOut) const;
    int HeaderCount() const;

    // Room for reading on: Capacity() bytes at Buffer(); the held bytes are
    // no longer wanted once a reader writes there.
    unsigned char* Buffer() { return m_scratch.Data(); }
    size_t Capacity() const { return m_scratch.Size(); }

private:
    static size_t BytesWanted(long long fileSize);

    long long m_fileSize;
    CStlScratch m_scratch;
    size_t m_bytes = 0;
    size_t m_read = 0;
};

class CBinaryStlFile {
public:
    // A file is binary when its int32 at offset 80 equals (size - 84) / 50
    // truncated toward zero (bytes missing in a short file count as 0), then
    // countOut := that count; otherwise ASCII and countOut := 0. countOut is
    // left alone when the file cannot be opened.
    static StlFileKind Probe(const char* path, int* countOut);
    // The same on a file just opened (it reads the 84-byte head).
    static StlFileKind Probe(CStlFile& file, int* countOut);

    // Seeds the box, then reads min(header count, facetLimit) records into
    // the arrays; records the file does not hold are zero-filled. False when
    // the file cannot be opened (the seeded box is written all the same).
    static bool Read(const char* path, int facetLimit, float* verticesOut, float* normalsOut,
                     float* boxOut);
    // The records part of Read on an opened file whose first bytes are in
    // `start`: min(header count, facetLimit) records into the arrays and the
    // box, read on from where `start` ends.
    static void ReadRecords(CStlFile& file, CStlFileStart& start, int facetLimit, float* verticesOut,
                            float* normalsOut, CMeshBox& box);
};
