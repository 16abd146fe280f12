/*
 * Finds which arm or hand link of a KineticBlock is under the cursor, either by the pixel's colour
 * or by a ray tested against each link. ByColor and ByRay walk the same chains in the same order,
 * arm first and then hand, and skip links whose pick name is not positive. ByRay treats each link
 * as a rod around its start-end line, with a radius taken from its box, and uses SegmentDistance2
 * to find whether and where along the ray that rod is met.
 */
#include "LinkPicker.h"

#include <algorithm>
#include <cmath>

namespace {

// Tolerance in 0..1 channel units. For example, 0.5 read back as 128/255 is about 0.5 steps off
// and matches, while 0.52 is about 5.1 steps off and does not.
constexpr float kColourTolerance = 1.6f / 255.0f;
// Search order for both pickers: an arm link that matches wins over a hand link that matches
// equally well.
const int kPickChains[] = {CHAIN_ARM, CHAIN_HAND};

const KinChain* ChainOf(const KineticBlock& block, int chainCode)
{
    // Any other code gives null, which callers treat as a chain with zero links.
    return chainCode == CHAIN_ARM ? &block.armChain : chainCode == CHAIN_HAND ? &block.handChain : nullptr;
}

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

float RodRadius(const LinkGeometry& g)
{
    // The rod radius is the largest absolute x or y box extent. For example, a box from -10 to 10
    // gives 10.
    const float r = std::max(std::max(std::fabs(g.boxX0), std::fabs(g.boxX1)),
                             std::max(std::fabs(g.boxY0), std::fabs(g.boxY1)));
    // A non-finite result or one below 1 falls back to 1, so a link with a flat or broken box can
    // still be hit.
    return std::isfinite(r) && r >= 1.0f ? r : 1.0f;
}

bool Finite(const double v[3]) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

}  // namespace

int CLinkPicker::ByColor(const float rgba[4]) const
{
    for (int chainCode : kPickChains) {
        const KinChain* chain = ChainOf(m_block, chainCode);
        const int links = chain ? KinUsableLinks(*chain) : 0;
        for (int i = 0; i < links; ++i) {
            const JointParam& j = chain->joints[i];
            // A pick name of zero or less marks a link that cannot be picked.
            if (j.pickName <= 0)
                continue;
            // Only red, green and blue are compared; alpha is ignored.
            if (std::fabs(j.colorR - rgba[0]) <= kColourTolerance && std::fabs(j.colorG - rgba[1]) <= kColourTolerance &&
                std::fabs(j.colorB - rgba[2]) <= kColourTolerance)
                return j.pickName;
        }
    }
    return 0;
}

// Finds the closest points p0+s*d1 and q0+t*d2, with s and t clamped to 0..1, and returns their
// squared gap. For example, p from (-1,0,0) to (1,0,0) and q from (0,-1,5) to (0,1,5) give a=4,
// e=4, b=0, c=-2, f=2 and denom=16, so s=0.5, t=0.5 and the result is 25.
double CLinkPicker::SegmentDistance2(const double p0[3], const double p1[3], const double q0[3], const double q1[3],
                                     double* sOut)
{
    const double d1[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    const double d2[3] = {q1[0] - q0[0], q1[1] - q0[1], q1[2] - q0[2]};
    const double r[3] = {p0[0] - q0[0], p0[1] - q0[1], p0[2] - q0[2]};
    const double a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    double s = 0.0, t = 0.0;
    // Both segments are points, so the gap is simply p0 to q0.
    if (a <= 1e-12 && e <= 1e-12) {
        s = t = 0.0;
    } else if (a <= 1e-12) {
        // p is a point: t is p0 projected onto q and clamped.
        t = std::clamp(f / e, 0.0, 1.0);
    } else {
        const double c = Dot(d1, r);
        if (e <= 1e-12) {
            // q is a point: s is q0 projected onto p and clamped.
            s = std::clamp(-c / a, 0.0, 1.0);
        } else {
            const double b = Dot(d1, d2);
            const double denom = a * e - b * b;
            // Parallel segments have a zero denominator, so s starts at 0 and t follows from it.
            s = denom > 1e-12 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
            t = (b * s + f) / e;
            // When t falls outside q, it is clamped to the nearer end, and s is recomputed as the
            // projection of that end onto p.
            if (t < 0.0) {
                t = 0.0;
                s = std::clamp(-c / a, 0.0, 1.0);
            } else if (t > 1.0) {
                t = 1.0;
                s = std::clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    double gap[3];
    for (int k = 0; k < 3; ++k)
        gap[k] = (p0[k] + d1[k] * s) - (q0[k] + d2[k] * t);
    if (sOut)
        *sOut = s;
    return Dot(gap, gap);
}

int CLinkPicker::ByRay(const double nearPt[3], const double farPt[3]) const
{
    // A ray with a non-finite end picks nothing.
    if (!Finite(nearPt) || !Finite(farPt))
        return 0;
    int best = 0;
    // Any s lies in 0..1, so 2 means no hit yet. A smaller s lies nearer to nearPt, and because
    // the test below is strict, the earlier link keeps an exact tie.
    double bestDepth = 2.0;
    for (int chainCode : kPickChains) {
        const KinChain* chain = ChainOf(m_block, chainCode);
        const int links = chain ? KinUsableLinks(*chain) : 0;
        for (int i = 0; i < links; ++i) {
            const int name = chain->joints[i].pickName;
            if (name <= 0)
                continue;
            const LinkGeometry& g = chain->links[i];
            const double q0[3] = {g.start.x, g.start.y, g.start.z};
            const double q1[3] = {g.end.x, g.end.y, g.end.z};
            if (!Finite(q0) || !Finite(q1))
                continue;
            double s = 0.0;
            const double radius = RodRadius(g);
            // A link is hit when the ray passes within its radius; of all hits, the one with the
            // lowest s is kept.
            if (SegmentDistance2(nearPt, farPt, q0, q1, &s) <= radius * radius && s < bestDepth) {
                bestDepth = s;
                best = name;
            }
        }
    }
    return best;
}
