#include "KAaux.h"

#include "ChainMover.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>

namespace {

const double kPi = 3.141592653589793;
const int kResultSlots = 2 * kKinChainCapacity;  // one per arm and hand link
const float kVerifyRelativeTolerance = 1e-4f;    // of the robot's total link length
const double kReachRounding = 1e-6;              // of the reach: float rounding of the target

double Degrees(double radians) { return radians * 180.0 / kPi; }

// Angle opposite side c in a triangle with sides a, b, c. Rounding can push
// the cosine just past +-1 for a stretched or folded triangle (a target at
// full reach); acos would give NaN there, so it is clamped. A triangle with
// a zero side has no angle: 0.
double LawOfCosines(double a, double b, double c)
{
    const double denominator = 2.0 * a * b;
    if (denominator == 0.0)
        return 0.0;
    const double cosine = (a * a + b * b - c * c) / denominator;
    return Degrees(std::acos(std::max(-1.0, std::min(1.0, cosine))));
}

double Positive(double degrees) { return degrees < 0 ? degrees + 360.0 : degrees; }

// The column value that turns the arm's plane towards (x, y). A joint value
// turns its part the other way round from the right-hand rule about the
// joint's axis (the scene's matrices, and the kinematics, which gets old
// minus new): a positive column value swings the arm clockwise seen from
// above, so the plane at atan2(y, x) needs -atan2(y, x). The link angles
// below count in joint values too (a positive shoulder value leans the arm
// back, away from +x); with atan2(y, x) as it is, every solution off the x
// axis would land on the target's mirror image across that axis. Targets on
// the x axis get 0 in front (not -0) and 180 behind.
double ColumnValue(double x, double y)
{
    const double value = -Degrees(std::atan2(y, x));
    return value <= -180.0 ? value + 360.0 : value + 0.0;
}

// Links 0..count-1 and their joint records, and zero joint records up to
// the ones the solver reads.
void CopyChain(const KinChain& from, KinPoseChain& to)
{
    const int count = KinUsableLinks(from);
    to.linkCount = count;
    for (int i = 0; i < count; ++i) {
        const LinkGeometry& g = from.links[i];
        to.links[i] = {g.start, g.end, g.axisPoint};
        static_assert(sizeof(KinPoseJoint) == offsetof(JointParam, reserved), "JointParam words 0-9");
        std::memcpy(&to.joints[i], &from.joints[i], sizeof(KinPoseJoint));
    }
    for (int i = count; i < kKinPoseSolverJoints; ++i)
        to.joints[i] = {};
}

// What the mover is given to take a joint from its current value to
// `value` (the solver's values are absolute joint values), the way the scene
// moves it: old minus new for a turn, new minus old for a slide. Moving by
// the value alone was right only at a zero pose: after any jog a correct
// solution landed elsewhere and was refused.
float MoverDelta(const KinPoseJoint& joint, float value)
{
    return KinIsRotary(joint.axisType) ? joint.currentValue - value : value - joint.currentValue;
}

float TotalLength(const KinPoseSnapshot& snapshot)
{
    float total = std::fabs(snapshot.baseLength);
    for (const KinPoseChain* chain : {&snapshot.arm, &snapshot.hand})
        for (int i = 0; i < chain->linkCount; ++i)
            total += std::fabs(chain->joints[i].length);
    return total;
}

}  // namespace

// The snapshot holds what the solver and the mover read: current link points,
// the joint records' geometry and values, the trailer.
void CKAaux::FillSnapshot(const KineticBlock& block, KinPoseSnapshot& snapshotOut)
{
    snapshotOut.reserved = block.reserved;
    snapshotOut.baseLength = KinUsableLinks(block.baseChain) > 0 ? block.baseChain.joints[0].length : 0.0f;
    CopyChain(block.armChain, snapshotOut.arm);
    CopyChain(block.handChain, snapshotOut.hand);
    snapshotOut.ikSelector = block.ikSelector;
    snapshotOut.ikMethod = block.ikMethod;
    snapshotOut.ikReserved1 = block.ikReserved1;
    snapshotOut.toolLength = block.toolLength;
    snapshotOut.ikReserved2 = block.ikReserved2;
    const int handCount = snapshotOut.hand.linkCount;
    if (handCount > 0)
        snapshotOut.hand.joints[handCount - 1].length += block.toolLength;
}

int CKAaux::InverseMath(const KineticBlock& block, int code, const float* targetIn, float* armOut,
                        float* handOut)
{
    if (targetIn == nullptr || !std::isfinite(targetIn[0]) || !std::isfinite(targetIn[1]) ||
        !std::isfinite(targetIn[2]))
        return KIN_IK_NOT_SOLVED;
    // Copied once, up front: another process may write the block meanwhile.
    // On the stack, as the links the check moves: a call keeps nothing, so
    // calls on several threads need no lock and no thread-local storage.
    // (MinGW's thread_local goes through emutls, a call per access; one with
    // a destructor pins the DLL, which FreeLibrary then leaves loaded with
    // its view of the block, and a thread that used it hung at its exit
    // under Wine once the DLL had been freed.)
    KinPoseSnapshot snapshot;
    FillSnapshot(block, snapshot);
    float result[kResultSlots] = {};
    // Only 41 solves. 21 (planar) has no settled result and, like every other
    // code, leaves the joint values zero.
    int verified = KIN_IK_SOLVED;
    if (code == 41) {
        verified = SolveFourAngles(snapshot, targetIn, result);
        if (verified == kOutOfReach)
            return KIN_IK_NOT_SOLVED;
    }
    const int armCount = snapshot.arm.linkCount;
    const int handCount = snapshot.hand.linkCount;
    if (armOut != nullptr)
        std::copy(result, result + armCount, armOut);
    if (handOut != nullptr)
        std::copy(result + armCount, result + armCount + handCount, handOut);
    return verified;
}

int CKAaux::SolveFourAngles(const KinPoseSnapshot& snapshot, const float targetIn[3], float* resultOut)
{
    ShoulderTriangle triangle;
    if (!SolveColumn(snapshot, targetIn, resultOut, &triangle))
        return kOutOfReach;
    // Every candidate turns the column alike: the check's links start from
    // that turn, made once.
    KinPoseLinks turned;
    TurnColumn(snapshot, resultOut[0], turned);
    if (!triangle.made)
        return Verify(snapshot, turned, resultOut, targetIn);
    if (!ShoulderCanStay(triangle)) {
        StraightForearm(triangle, resultOut);
        return Verify(snapshot, turned, resultOut, targetIn);
    }
    KeepShoulder(triangle, resultOut);
    if (Verify(snapshot, turned, resultOut, targetIn) == KIN_IK_SOLVED)
        return KIN_IK_SOLVED;
    // Keeping the shoulder bends the elbow and the wrist as a pair, which an
    // arm whose wrist has no length cannot do: from a start pose with the
    // shoulder in range, 29 % of reachable targets were refused. The
    // straight forearm reaches every target within reach.
    float straight[kResultSlots] = {};
    straight[0] = resultOut[0];
    StraightForearm(triangle, straight);
    if (Verify(snapshot, turned, straight, targetIn) != KIN_IK_SOLVED)
        return KIN_IK_NOT_SOLVED;
    std::copy(straight, straight + kResultSlots, resultOut);
    return KIN_IK_SOLVED;
}

// The column value and the triangle from the shoulder to the wrist. False
// when the wrist lies beyond reach.
bool CKAaux::SolveColumn(const KinPoseSnapshot& snapshot, const float targetIn[3], float* resultOut,
                         ShoulderTriangle* triangleOut)
{
    ShoulderTriangle& t = *triangleOut;
    t.made = false;
    const KinPoseJoint* arm = snapshot.arm.joints;
    const KinPoseJoint& hand3 = snapshot.hand.joints[3];
    const double lb = snapshot.baseLength;
    const double la0 = arm[0].length;
    t.la1 = arm[1].length;
    t.la2 = arm[2].length;
    t.la3 = arm[3].length;
    t.c1 = arm[1].currentValue;
    float xr = targetIn[0] - arm[0].offsetX - arm[1].offsetX - arm[2].offsetX - hand3.offsetX;
    float yr = targetIn[1] - arm[0].offsetY - arm[1].offsetY - arm[2].offsetY - hand3.offsetY;
    float zr = targetIn[2];
    if (snapshot.ikMethod != 1) {
        resultOut[0] = float(Degrees(std::atan2(double(xr), double(yr))));
        resultOut[1] = 0;
        return true;
    }
    if (snapshot.ikSelector == 0)
        zr -= float(t.la3);
    else
        xr -= float(t.la3);
    const double x = xr, y = yr, z = zr;
    const double h = lb + la0;  // shoulder height
    t.d1 = std::sqrt(x * x + y * y + (h - z) * (h - z));
    const double d0 = std::sqrt(x * x + y * y + z * z);
    // A target the arm reaches fully stretched lies, in float, a rounding step
    // beyond the sum of the lengths as often as not (1 in 10,000 random
    // reachable targets was refused); the angles below clamp such a triangle.
    const double reach = t.la1 + t.la2 + t.la3;
    if (t.d1 > reach + kReachRounding * reach)
        return false;
    resultOut[0] = float(ColumnValue(x, y));
    t.a = LawOfCosines(h, t.d1, d0);
    const double b = LawOfCosines(t.la1, t.d1, t.la2 + t.la3);
    t.c = LawOfCosines(t.la1, t.la2 + t.la3, t.d1);
    t.f = t.a + b - 180.0;
    t.g = t.a + 180.0 - b;
    t.made = true;
    return true;
}

// Whether the shoulder's current value lies in the range that can reach
// the wrist.
bool CKAaux::ShoulderCanStay(const ShoulderTriangle& t)
{
    const double lo = std::min(Positive(t.f), Positive(t.g)), hi = std::max(Positive(t.f), Positive(t.g));
    return Positive(t.c1) >= lo && Positive(t.c1) <= hi;
}

// The shoulder kept where it is, the elbow and the wrist bent to reach.
void CKAaux::KeepShoulder(const ShoulderTriangle& t, float* resultOut)
{
    const double k = std::sqrt(t.la1 * t.la1 + t.d1 * t.d1 -
                               2.0 * t.la1 * t.d1 * std::cos((180.0 - t.a + t.c1) * kPi / 180.0));
    resultOut[1] = float(t.c1);
    resultOut[2] = float(180.0 - (LawOfCosines(t.la2, k, t.la3) + LawOfCosines(t.la1, k, t.d1)));
    resultOut[3] = float(-(180.0 - LawOfCosines(t.la2, t.la2, k)));
}

void CKAaux::StraightForearm(const ShoulderTriangle& t, float* resultOut)
{
    resultOut[1] = float(t.f);
    resultOut[2] = float(-(180.0 - t.c));
    resultOut[3] = 0;
}

// The snapshot's links with arm joint 0 moved to `column`, the way the
// scene moves it.
void CKAaux::TurnColumn(const KinPoseSnapshot& snapshot, float column, KinPoseLinks& linksOut)
{
    const int armCount = snapshot.arm.linkCount;
    const int handCount = snapshot.hand.linkCount;
    std::copy(snapshot.arm.links, snapshot.arm.links + armCount, linksOut.arm);
    std::copy(snapshot.hand.links, snapshot.hand.links + handCount, linksOut.hand);
    if (armCount > 0)
        PoseMover(snapshot, linksOut).MoveJoint(CHAIN_ARM, 0, MoverDelta(snapshot.arm.joints[0], column));
}

// Runs the joint values after the column through the forward mover on a
// copy of the column-turned links, each joint moved from its current value
// in the snapshot to its new value the way the scene moves it, and checks
// that the hand's end lands on the target. Float arithmetic through a chain
// of turns never reproduces the target bit for bit, so the check allows a
// rounding-sized distance relative to the robot's size.
int CKAaux::Verify(const KinPoseSnapshot& snapshot, const KinPoseLinks& columnTurned,
                   const float* result, const float targetIn[3])
{
    // The moves work on a copy: a second solution is checked from the same pose.
    const int armCount = snapshot.arm.linkCount;
    const int handCount = snapshot.hand.linkCount;
    KinPoseLinks links;
    std::copy(columnTurned.arm, columnTurned.arm + armCount, links.arm);
    std::copy(columnTurned.hand, columnTurned.hand + handCount, links.hand);
    CChainMover<KinPoseLink, KinPoseJoint> mover = PoseMover(snapshot, links);
    for (int i = 1; i < armCount; ++i)
        mover.MoveJoint(CHAIN_ARM, i, MoverDelta(snapshot.arm.joints[i], result[i]));
    for (int j = 0; j < handCount; ++j)
        mover.MoveJoint(CHAIN_HAND, j, MoverDelta(snapshot.hand.joints[j], result[armCount + j]));
    const KinPoseLink* last = handCount > 0 ? &links.hand[handCount - 1]
                            : armCount > 0  ? &links.arm[armCount - 1]
                                            : nullptr;
    if (last == nullptr)
        return KIN_IK_NOT_SOLVED;
    const KinPoint& end = last->end;
    const float tolerance = kVerifyRelativeTolerance * std::max(1.0f, TotalLength(snapshot));
    const bool reached = std::fabs(end.x - targetIn[0]) <= tolerance &&
                         std::fabs(end.y - targetIn[1]) <= tolerance &&
                         std::fabs(end.z - targetIn[2]) <= tolerance;
    return reached ? KIN_IK_SOLVED : KIN_IK_NOT_SOLVED;
}

CChainMover<KinPoseLink, KinPoseJoint> CKAaux::PoseMover(const KinPoseSnapshot& snapshot, KinPoseLinks& links)
{
    return CChainMover<KinPoseLink, KinPoseJoint>({links.arm, snapshot.arm.joints, snapshot.arm.linkCount},
                                                  {links.hand, snapshot.hand.joints, snapshot.hand.linkCount});
}
