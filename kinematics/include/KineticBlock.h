#pragma once
// The robot's kinematic state as every module and process sees it: the named
// shared-memory block "Local\Quorix_Kinetic". Separately built libraries (the
// simulator, KinSolver, KinScript, outside processes) all map these bytes, so
// the layout is fixed byte for byte and checked below. Integers are
// little-endian int32, reals float32, no padding.
#include <cstddef>
#include <cstdint>

// Chain codes passed to the kinematics libraries.
enum KinChainCode : int32_t {
    CHAIN_BASE = 10,
    CHAIN_ARM = 20,
    CHAIN_HAND = 30,
};

// Joint axis types (JointParam::axisType).
enum KinAxisType : int32_t {
    AXIS_NONE = 0,
    AXIS_ROTATE_X = 1,
    AXIS_ROTATE_Y = 2,
    AXIS_ROTATE_Z = 3,
    AXIS_MOVE_X = 4,
    AXIS_MOVE_Y = 5,
    AXIS_MOVE_Z = 6,
};

constexpr const char kKineticBlockName[] = "Local\\Quorix_Kinetic";
constexpr uint32_t kKineticBlockSize = 40492;
constexpr int kKinChainCapacity = 32;          // link slots per chain
constexpr int kKinLibraryNameSize = 512;       // KineticBlock::kinematicsLibrary
constexpr const char kDefaultKinLibrary[] = "KinSolver.dll";

struct KinPoint {
    float x, y, z;
};

// Geometry of one link; written only by a kinematics library.
struct LinkGeometry {
    float boxX0, boxX1, boxY0, boxY1;  // part box extents relative to the start
    float reserved[2];
    KinPoint corners[8];               // written by box_vertex
    KinPoint start;                    // current pose
    KinPoint end;
    KinPoint axisPoint;                // the joint axis runs start -> axisPoint
    KinPoint savedAxisPoint;           // home pose, restored by reset_kaline
    KinPoint savedStart;
    KinPoint savedEnd;
};

struct JointParam {
    float length;
    float homeValue;         // assembly angle / offset along the joint's own axis
    float angleX, angleY, angleZ;
    float offsetX, offsetY, offsetZ;
    int32_t axisType;        // KinAxisType
    float currentValue;      // degrees (types 1-3) or length (types 4-6)
    int32_t reserved[7];
    float upperLimit;
    float lowerLimit;        // upper 360 / lower -360: no limit
    int32_t pickName;
    float colorR, colorG, colorB, colorA;
};

// Column-major 4x4 matrices as glMultMatrixf takes them.
struct JointMatrices {
    float rotation[16];
    float translation[16];
};

struct KinChain {
    int32_t linkCount;  // 0-32 when written by the robot loader; never trust it
    LinkGeometry links[kKinChainCapacity];
    JointParam joints[kKinChainCapacity];
    JointMatrices matrices[kKinChainCapacity];
};

struct KineticBlock {
    int32_t reserved;
    KinChain baseChain;
    KinChain armChain;
    KinChain handChain;
    int32_t ownKinematics;                    // non-zero: the model brings its own library
    char kinematicsLibrary[kKinLibraryNameSize];
    int32_t modelKinId;
    int32_t ikSelector;
    int32_t ikMethod;                         // 1 = four-angle solver
    int32_t ikReserved1;
    float toolLength;                         // added to the last hand link
    int32_t ikReserved2;
};

static_assert(sizeof(KinPoint) == 12, "KinPoint");

static_assert(sizeof(LinkGeometry) == 192, "LinkGeometry is 48 words");
static_assert(offsetof(LinkGeometry, boxX0) == 0 * 4, "boxX0 word 0");
static_assert(offsetof(LinkGeometry, boxX1) == 1 * 4, "boxX1 word 1");
static_assert(offsetof(LinkGeometry, boxY0) == 2 * 4, "boxY0 word 2");
static_assert(offsetof(LinkGeometry, boxY1) == 3 * 4, "boxY1 word 3");
static_assert(offsetof(LinkGeometry, reserved) == 4 * 4, "reserved words 4-5");
static_assert(offsetof(LinkGeometry, corners) == 6 * 4, "corners words 6-29");
static_assert(offsetof(LinkGeometry, start) == 30 * 4, "start words 30-32");
static_assert(offsetof(LinkGeometry, end) == 33 * 4, "end words 33-35");
static_assert(offsetof(LinkGeometry, axisPoint) == 36 * 4, "axisPoint words 36-38");
static_assert(offsetof(LinkGeometry, savedAxisPoint) == 39 * 4, "savedAxisPoint words 39-41");
static_assert(offsetof(LinkGeometry, savedStart) == 42 * 4, "savedStart words 42-44");
static_assert(offsetof(LinkGeometry, savedEnd) == 45 * 4, "savedEnd words 45-47");

static_assert(sizeof(JointParam) == 96, "JointParam is 24 words");
static_assert(offsetof(JointParam, length) == 0 * 4, "length word 0");
static_assert(offsetof(JointParam, homeValue) == 1 * 4, "homeValue word 1");
static_assert(offsetof(JointParam, angleX) == 2 * 4, "angleX word 2");
static_assert(offsetof(JointParam, angleY) == 3 * 4, "angleY word 3");
static_assert(offsetof(JointParam, angleZ) == 4 * 4, "angleZ word 4");
static_assert(offsetof(JointParam, offsetX) == 5 * 4, "offsetX word 5");
static_assert(offsetof(JointParam, offsetY) == 6 * 4, "offsetY word 6");
static_assert(offsetof(JointParam, offsetZ) == 7 * 4, "offsetZ word 7");
static_assert(offsetof(JointParam, axisType) == 8 * 4, "axisType word 8");
static_assert(offsetof(JointParam, currentValue) == 9 * 4, "currentValue word 9");
static_assert(offsetof(JointParam, reserved) == 10 * 4, "reserved words 10-16");
static_assert(offsetof(JointParam, upperLimit) == 17 * 4, "upperLimit word 17");
static_assert(offsetof(JointParam, lowerLimit) == 18 * 4, "lowerLimit word 18");
static_assert(offsetof(JointParam, pickName) == 19 * 4, "pickName word 19");
static_assert(offsetof(JointParam, colorR) == 20 * 4, "colorR word 20");
static_assert(offsetof(JointParam, colorA) == 23 * 4, "colorA word 23");

static_assert(sizeof(JointMatrices) == 128, "JointMatrices");
static_assert(offsetof(JointMatrices, translation) == 64, "translation after rotation");

static_assert(sizeof(KinChain) == 13316, "KinChain");
static_assert(offsetof(KinChain, linkCount) == 0, "linkCount");
static_assert(offsetof(KinChain, links) == 4, "links");
static_assert(offsetof(KinChain, joints) == 6148, "joints");
static_assert(offsetof(KinChain, matrices) == 9220, "matrices");

static_assert(sizeof(KineticBlock) == kKineticBlockSize, "KineticBlock is 40492 bytes");
static_assert(offsetof(KineticBlock, reserved) == 0, "reserved");
static_assert(offsetof(KineticBlock, baseChain) == 4, "baseChain");
static_assert(offsetof(KineticBlock, armChain) == 13320, "armChain");
static_assert(offsetof(KineticBlock, handChain) == 26636, "handChain");
static_assert(offsetof(KineticBlock, ownKinematics) == 39952, "ownKinematics");
static_assert(offsetof(KineticBlock, kinematicsLibrary) == 39956, "kinematicsLibrary");
static_assert(offsetof(KineticBlock, modelKinId) == 40468, "modelKinId");
static_assert(offsetof(KineticBlock, ikSelector) == 40472, "ikSelector");
static_assert(offsetof(KineticBlock, ikMethod) == 40476, "ikMethod");
static_assert(offsetof(KineticBlock, ikReserved1) == 40480, "ikReserved1");
static_assert(offsetof(KineticBlock, toolLength) == 40484, "toolLength");
static_assert(offsetof(KineticBlock, ikReserved2) == 40488, "ikReserved2");
// The absolute record offsets other modules compute by hand.
static_assert(offsetof(KineticBlock, baseChain.links) == 8, "base link 0");
static_assert(offsetof(KineticBlock, armChain.links) == 13324, "arm link 0");
static_assert(offsetof(KineticBlock, handChain.links) == 26640, "hand link 0");
static_assert(offsetof(KineticBlock, baseChain.joints) == 6152, "base joint 0");
static_assert(offsetof(KineticBlock, armChain.joints) == 19468, "arm joint 0");
static_assert(offsetof(KineticBlock, handChain.joints) == 32784, "hand joint 0");
static_assert(offsetof(KineticBlock, baseChain.matrices) == 9224, "base matrices 0");
static_assert(offsetof(KineticBlock, armChain.matrices) == 22540, "arm matrices 0");
static_assert(offsetof(KineticBlock, handChain.matrices) == 35856, "hand matrices 0");

// The chain of a chain code, or null for any other code.
inline KinChain* KinChainOf(KineticBlock& block, int chainCode)
{
    switch (chainCode) {
    case CHAIN_BASE: return &block.baseChain;
    case CHAIN_ARM: return &block.armChain;
    case CHAIN_HAND: return &block.handChain;
    default: return nullptr;
    }
}

// linkCount is written by other processes without a lock: a value outside
// 0..32 must never index past the chain's records.
inline int KinUsableLinks(const KinChain& chain)
{
    if (chain.linkCount < 0)
        return 0;
    return chain.linkCount > kKinChainCapacity ? kKinChainCapacity : chain.linkCount;
}
