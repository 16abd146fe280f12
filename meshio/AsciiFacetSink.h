#pragma once
// Where the ASCII reader puts what it reads: the caller's arrays, but only
// at a facet index that the file's own "endfacet" count (what the counting
// call reports) has room for.
//
// A facet's lines come before its "endfacet", so its values wait in a
// pending slot until an "endfacet" line proves that the count covers it;
// vertex lines after the last "endfacet" are thus never stored, and the
// reader needs no counting pass of its own.
#include "MeshBox.h"

class CAsciiFacetSink {
public:
    // The arrays are the caller's and not owned; `limit` bounds the facet
    // index further (a header count the caller was given for the file).
    CAsciiFacetSink(float* verticesOut, float* normalsOut, long long limit, CMeshBox& box);

    void SetNormal(const float* xyz);
    void SetCorner(int corner, const float* xyz);
    // Any line whose first word is "endfacet", including the second and
    // third vertex lines of a facet, which the reader does not classify.
    void CountEndFacetLine();
    // The reader's own "endfacet": the next facet begins.
    void NextFacet();
    // Facets passed so far that had room in the arrays.
    long long Facets() const { return m_facet < m_limit ? m_facet : m_limit; }

private:
    bool Confirmed() const { return m_facet < m_endFacetLines && m_facet < m_limit; }
    void Store(float* dst, const float* xyz, bool isVertex);
    void FlushPending();

    float* m_vertices;
    float* m_normals;
    long long m_limit;
    CMeshBox& m_box;
    long long m_facet = 0;
    long long m_endFacetLines = 0;
    float m_pendingNormal[3] = {};
    float m_pendingCorners[9] = {};
    unsigned m_pendingMask = 0;  // bit 0..2 corners, bit 3 normal
};
