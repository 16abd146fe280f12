/*
 * Tells binary from ASCII STL by comparing the header's facet count with the count the file size
 * implies, and reads binary records into the caller's arrays. CStlFileStart takes one read of the
 * file's first bytes, which Kind, HeaderCount and ReadRecords all reuse. ReadRecords copies
 * records from those bytes first, then refills that buffer, or a full-size one, piece by piece.
 */
#include "BinaryStlFile.h"

#include "MeshBox.h"
#include "StlFile.h"
#include "StlFormat.h"
#include "StlRecords.h"

#include <cstring>
#include <memory>

namespace {

StlFileKind KindOf(const unsigned char* head, long long size, int* countOut)
{
    const int32_t count = stl::ReadInt32(head + stl::kCountOffset);
    // Example: a 234-byte file implies (234 - 84) / 50 = 3 facets; a header count of 3 makes it
    // binary, any other count ASCII with count 0.
    if (count == stl::FacetsForSize(size)) {
        *countOut = count;
        return StlFileKind::Binary;
    }
    *countOut = 0;
    return StlFileKind::Ascii;
}

}  // namespace

size_t CStlFileStart::BytesWanted(long long fileSize)
{
    // The file's size, not kBytes, when it is smaller: asking for more than
    // the file holds costs a second read that finds its end.
    size_t want = kBytes;
    // A negative (unknown) size keeps the full kBytes request.
    if (fileSize >= 0 && fileSize < static_cast<long long>(want))
        want = static_cast<size_t>(fileSize);
    // Never less than the head, so an empty or short file still has room for the zero-filled head.
    return want < stl::kDataOffset ? stl::kDataOffset : want;
}

CStlFileStart::CStlFileStart(CStlFile& file)
    : m_fileSize(file.Size()), m_scratch(BytesWanted(m_fileSize))
{
    m_read = file.Read(m_scratch.Data(), BytesWanted(m_fileSize));
    m_bytes = m_read;
    // A short read is padded with zeroes up to the head, so HeaderCount reads zeroes past the end;
    // m_read still keeps the true count.
    if (m_bytes < stl::kDataOffset) {
        std::memset(m_scratch.Data() + m_bytes, 0, stl::kDataOffset - m_bytes);
        m_bytes = stl::kDataOffset;
    }
}

StlFileKind CStlFileStart::Kind(int* countOut) const { return KindOf(m_scratch.Data(), m_fileSize, countOut); }

int CStlFileStart::HeaderCount() const { return stl::ReadInt32(m_scratch.Data() + stl::kCountOffset); }

StlFileKind CBinaryStlFile::Probe(const char* path, int* countOut)
{
    CStlFile file;
    if (!file.Open(path))
        return StlFileKind::NotOpened;
    return Probe(file, countOut);
}

StlFileKind CBinaryStlFile::Probe(CStlFile& file, int* countOut)
{
    unsigned char head[stl::kDataOffset];
    file.ReadZeroFilled(head, sizeof head);
    return KindOf(head, file.Size(), countOut);
}

bool CBinaryStlFile::Read(const char* path, int facetLimit, float* verticesOut, float* normalsOut,
                          float* boxOut)
{
    CMeshBox box;
    CStlFile file;
    if (!file.Open(path)) {
        box.WriteMaxFirst(boxOut);
        return false;
    }
    CStlFileStart start(file);
    ReadRecords(file, start, facetLimit, verticesOut, normalsOut, box);
    box.WriteMaxFirst(boxOut);
    return true;
}

void CBinaryStlFile::ReadRecords(CStlFile& file, CStlFileStart& start, int facetLimit,
                                 float* verticesOut, float* normalsOut, CMeshBox& box)
{
    const int32_t count = start.HeaderCount();
    // A negative header count or limit gives 0 facets via the next line.
    const long long wanted = count < facetLimit ? count : facetLimit;
    const size_t facets = wanted > 0 ? static_cast<size_t>(wanted) : 0;
    // The file is read as one stream: records first from the bytes `start`
    // holds, then in buffer-sized pieces; a record split across two pieces
    // is joined, and whatever the file does not hold reads as zeroes.
    unsigned char* buffer = start.Buffer();
    size_t capacity = start.Capacity();
    std::unique_ptr<CStlScratch> larger;   // a header counting past a short file's end
    size_t pos = stl::kDataOffset;
    size_t end = start.Bytes();
    for (size_t done = 0; done < facets;) {
        // Whole records between pos and end; fewer than 50 leftover bytes form a partial record.
        size_t records = (end - pos) / stl::kRecordBytes;
        if (records == 0) {
            // The partial record's bytes move to the buffer start so the next read completes them.
            const size_t tail = end - pos;
            // A buffer sized for a short file is replaced by a full-size one, so a header counting
            // past the end does not force many tiny reads.
            if (capacity < CStlFileStart::kBytes) {
                larger.reset(new CStlScratch(CStlFileStart::kBytes));
                std::memcpy(larger->Data(), buffer + pos, tail);
                buffer = larger->Data();
                capacity = larger->Size();
            } else {
                std::memmove(buffer, buffer + pos, tail);
            }
            // Example: a kBytes buffer of 204884 bytes holds 4097 records, reduced to however many
            // remain.
            size_t room = capacity / stl::kRecordBytes;
            room = facets - done < room ? facets - done : room;
            end = room * stl::kRecordBytes;
            // end counts the tail bytes already in place, so only the rest is read; anything past
            // the file's end reads as zeroes.
            file.ReadZeroFilled(buffer + tail, end - tail);
            pos = 0;
            continue;
        }
        records = facets - done < records ? facets - done : records;
        CopyStlRecords(buffer + pos, records, verticesOut + stl::kVertexFloats * done,
                       normalsOut + stl::kNormalFloats * done, box);
        pos += records * stl::kRecordBytes;
        done += records;
    }
}
