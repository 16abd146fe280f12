#pragma once
// Binary STL held in memory (a robot model library's resource): the check
// that gives the facet count and the parsers into the caller's arrays. The
// box is written in the order [minX, maxX, minY, maxY, minZ, maxZ].
class CStlBuffer {
public:
    // True with facetsOut := n when the buffer has at least 84 bytes and
    // its int32 at offset 80 equals n = (size - 84) / 50; else facetsOut := 0.
    static bool Check(const unsigned char* buffer, int size, int* facetsOut);

    // Parses min(header count, facets, whole records within size) records;
    // `facets` is what the caller allocated for. Returns the records parsed.
    static int Parse(const unsigned char* buffer, int size, int facets, float* verticesOut,
                     float* normalsOut, float* boxOut);

    // As Parse, then moves X and Y so that (centreX, centreY) becomes the
    // origin, or the box centre when centreInOut is null or useGiven is 0;
    // the box centre used is then written to centreInOut when it is given.
    // The box's X and Y entries are taken again from the moved vertices.
    static int ParseCentred(const unsigned char* buffer, int size, int facets, float* verticesOut,
                            float* normalsOut, float* boxOut, bool useGiven, float* centreInOut);
};
