#pragma once
// Turns the parts of a loaded robot into the part tables the scene draws
// (g_robotPartTables) and the joint records and link geometry of the shared
// Kinetic block; clears both, and the DiagramPos block, at every load and
// unload. Holds no state: build a local instance around each use.
#include <cstdint>

// ConvertPart results.
enum DataConvResult {
    DATACONV_OK = 0,
    DATACONV_BAD_CHAIN = 1,   // chain code not 10, 20 or 30: "error" shown, nothing converted
    DATACONV_BAD_ROW = 2,     // row outside the group's 32 slots: nothing converted
    DATACONV_NO_MEMORY = 3,   // the part's tables could not be allocated: the part has none
};

// SetPartCount selectors.
enum PartCountSelector { PARTCOUNT_TOTAL = 0, PARTCOUNT_BASE = 1, PARTCOUNT_ARM = 2, PARTCOUNT_HAND = 3 };

class CRobotDataConv {
public:
    CRobotDataConv() = default;
    virtual ~CRobotDataConv() = default;

    void ClearSharedBlocks();
    void ClearKineticBlock();
    void ResetPartTables();
    void FreePartTables();
    void SetPartCount(int selector, int value);
    void WriteKinematicsHeader(int own, const char* name, int kinId);
    // assembly: x, y, z, xa, ya, za, m, l. limits: the group's table of 16
    // (down, up) pairs; the arm and hand read pair `row`.
    int ConvertPart(int chain, int row, int facets, const float* vertices, const float* normals,
                    const float* assembly, int axisType, const float* limits, int32_t colour);
    // Once every part is converted and the group counts are written: the
    // sideways offsets (offsetX, offsetY) of every joint record become the
    // step from the part before, the step the scene draws, so that the
    // kinematics, which starts each link at the previous link's end plus
    // these offsets, puts the links where the parts are.
    void MakeJointOffsetsRelative();
    // Assembly x and y of the part the scene places part `row` of `chain`
    // after: the row before in the group, the last base part for arm row 0,
    // the last arm part (else base part) for hand row 0; (0, 0) for base
    // row 0 and for a part without tables.
    static void PreviousPartPosition(int chain, int row, float* xOut, float* yOut);

    // The joint limits stored for a (down, up) pair relative to home: the
    // pair (-360, 360) keeps its meaning "no limit" and is stored as
    // exactly that; any other pair is home + down, home + up.
    static void JointLimits(float home, float down, float up, float* lowerOut, float* upperOut);

private:
    int ConvertGroupPart(int chain, int row, int facets, const float* vertices,
                         const float* normals, const float* assembly, int axisType,
                         const float* limits, int32_t colour);
    bool AllocatePart(int chain, int row, int facets);
    void WriteJointParam(int chain, int row, const float* assembly, int axisType,
                         const float* limits);
};
