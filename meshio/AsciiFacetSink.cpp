/*
 * Stores each facet's normal and corners straight into the caller's arrays once an already counted
 * "endfacet" line and the limit both cover its index; before that they wait in pending slots,
 * which a later "endfacet" line flushes and NextFacet discards. Only stored vertices reach the
 * box.
 */
#include "AsciiFacetSink.h"

#include "StlFormat.h"

namespace {
constexpr unsigned kNormalBit = 1u << 3;
}  // namespace

CAsciiFacetSink::CAsciiFacetSink(float* verticesOut, float* normalsOut, long long limit, CMeshBox& box)
    : m_vertices(verticesOut), m_normals(normalsOut), m_limit(limit), m_box(box)
{
}

void CAsciiFacetSink::Store(float* dst, const float* xyz, bool isVertex)
{
    dst[0] = xyz[0];
    dst[1] = xyz[1];
    dst[2] = xyz[2];
    if (isVertex)
        m_box.Add(xyz);
}

void CAsciiFacetSink::SetNormal(const float* xyz)
{
    // Example: for facet 0 no "endfacet" is counted yet, so its lines go pending; its own
    // "endfacet" raises the count to 1, confirming index 0.
    if (Confirmed()) {
        Store(m_normals + stl::kNormalFloats * m_facet, xyz, false);
    } else if (m_facet < m_limit) {
        for (int i = 0; i < 3; ++i)
            m_pendingNormal[i] = xyz[i];
        m_pendingMask |= kNormalBit;
    }
}

void CAsciiFacetSink::SetCorner(int corner, const float* xyz)
{
    if (Confirmed()) {
        Store(m_vertices + stl::kVertexFloats * m_facet + 3 * corner, xyz, true);
    } else if (m_facet < m_limit) {
        for (int i = 0; i < 3; ++i)
            m_pendingCorners[3 * corner + i] = xyz[i];
        m_pendingMask |= 1u << corner;
    }
}

void CAsciiFacetSink::CountEndFacetLine()
{
    ++m_endFacetLines;
    // The count may now cover the current index, so the values held for it are written out.
    if (m_pendingMask && Confirmed())
        FlushPending();
}

void CAsciiFacetSink::NextFacet()
{
    ++m_facet;
    // Values still pending belong to an index that was never confirmed; clearing them keeps them
    // out of the next facet's slot.
    m_pendingMask = 0;
}

void CAsciiFacetSink::FlushPending()
{
    // Only the parts marked in the mask are written; the rest of the slot stays as it was.
    if (m_pendingMask & kNormalBit)
        Store(m_normals + stl::kNormalFloats * m_facet, m_pendingNormal, false);
    for (int corner = 0; corner < 3; ++corner) {
        if (m_pendingMask & (1u << corner))
            Store(m_vertices + stl::kVertexFloats * m_facet + 3 * corner, m_pendingCorners + 3 * corner, true);
    }
    m_pendingMask = 0;
}
