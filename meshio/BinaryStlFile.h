#pragma once
// Binary STL files: the binary-or-ASCII test and the reader.
enum class StlFileKind { NotOpened = -1, Binary = 0, Ascii = 1 };

class CBinaryStlFile {
public:
    // A file is binary when its int32 at offset 80 equals (size - 84) / 50
    // truncated toward zero (bytes missing in a short file count as 0), then
    // countOut := that count; otherwise ASCII and countOut := 0. countOut is
    // left alone when the file cannot be opened.
    static StlFileKind Probe(const char* path, int* countOut);

    // Seeds the box, then reads min(header count, facetLimit) records into
    // the arrays; records the file does not hold are zero-filled. False when
    // the file cannot be opened (the seeded box is written all the same).
    static bool Read(const char* path, int facetLimit, float* verticesOut, float* normalsOut,
                     float* boxOut);
};
