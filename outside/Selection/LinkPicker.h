#pragma once
// Finds the robot part under the cursor from the Kinetic block alone: by the
// colour read back from the frame, or by the ray under the cursor against
// each link, taken as a box-wide rod around its core line. Results are the
// parts' pick names (0: nothing).
#include "KineticBlock.h"

class CLinkPicker {
public:
    explicit CLinkPicker(const KineticBlock& block) : m_block(block) {}

    // The first arm or hand part whose display colour matches rgba (read
    // back as 8-bit channels) within half a step and a little more.
    int ByColor(const float rgba[4]) const;
    // The part whose rod the ray from nearPt to farPt meets first.
    int ByRay(const double nearPt[3], const double farPt[3]) const;

    // Squared distance between the segments p0-p1 and q0-q1; sOut is where on
    // p0-p1 (0..1) the closest point lies.
    static double SegmentDistance2(const double p0[3], const double p1[3], const double q0[3],
                                   const double q1[3], double* sOut);

private:
    const KineticBlock& m_block;  // not owned
};
