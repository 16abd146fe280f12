/*
 * Turns jog and home requests into joint moves on both the display scene and the Kinetic block.
 * JogJoint and OnTaskNotify route by code to JogChainJoint, which checks limits and converts a
 * chain joint to a global part index. MoveArmJoint and MoveHandJoint then pick the rotary or
 * linear path by axis type. Each path updates the scene, sends a delta to the kinematics, stores
 * the new value, copies the scene matrix into the block and reports it. Moves and refusals are
 * logged to the message ring.
 */
#include "JointJog.h"

#include <windows.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "AppMessageBox.h"
#include "ArmResourceIds.h"
#include "KinCalls.h"
#include "ResourceText.h"
#include "TextBuffer.h"

namespace {

constexpr float kNoLimit = 360.0f;

void AddRingLine(const char* format, ...)
{
    char line[kTextMsgSlotBytes];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    // vsnprintf cuts the line to kTextMsgSlotBytes before it goes to the ring.
    CTextBuffer().AddLine(line);
}

bool HasLimits(const JointParam& joint)
{
    // A joint counts as unlimited only when its limits are exactly +360 and -360; with just one
    // side at 360, both bounds are still checked.
    return !(joint.upperLimit == kNoLimit && joint.lowerLimit == -kNoLimit);
}

int ChainLinks(int chain)
{
    KineticBlock* block = KineticView();
    // With no open block every chain counts as empty, so parts map as if there were no links.
    return block ? KinUsableLinks(*KinChainOf(*block, chain)) : 0;
}

}  // namespace

CJointJog::CJointJog(CRobotScene& scene, std::function<void()> redraw)
    : m_scene(scene), m_redraw(std::move(redraw))
{
}

JointParam* CJointJog::JointOfPart(int part, int chain, int* rowOut) const
{
    KineticBlock* block = KineticView();
    if (block == nullptr)
        return nullptr;
    // Global parts run base, then arm, then hand. Example: with 2 base links and 6 arm links, hand
    // part 9 sits at row 9 - 8 = 1.
    const int first = chain == CHAIN_ARM ? ChainLinks(CHAIN_BASE)
                                         : ChainLinks(CHAIN_BASE) + ChainLinks(CHAIN_ARM);
    const int row = part - first;
    // Both the chain row and the global part must fit their tables before the joint record is
    // handed out.
    if (row < 0 || row >= kKinChainCapacity || part < 0 || part >= kScenePartCapacity)
        return nullptr;
    *rowOut = row;
    return &KinChainOf(*block, chain)->joints[row];
}

void CJointJog::MoveRotaryJoint(int part, int chain, int axisType, float value)
{
    int row = 0;
    JointParam* joint = JointOfPart(part, chain, &row);
    if (joint == nullptr)
        return;
    m_scene.SetJointRotation(part, axisType, value);
    // The kinematics turns the block's geometry by old minus new, the same
    // way as the display matrix.
    KinRtKData(chain, row, joint->currentValue - value);
    joint->currentValue = value;
    // The scene's rotation matrix, just updated, is copied so that the block's stored matrix
    // matches what is drawn.
    std::memcpy(KinChainOf(*KineticView(), chain)->matrices[row].rotation,
                m_scene.PartRotation(part), 16 * sizeof(float));
    if (CRobotScene::Reporter* reporter = m_scene.GetReporter())
        reporter->ReportJointValue(VN_JOINT_VALUE + part, value);
}

void CJointJog::MoveLinearJoint(int part, int chain, int axisType, float value)
{
    int row = 0;
    JointParam* joint = JointOfPart(part, chain, &row);
    if (joint == nullptr)
        return;
    m_scene.SetJointTranslation(part, axisType, value);
    // Linear joints send new minus old, the opposite sign of the rotary path.
    KinRtKData(chain, row, value - joint->currentValue);
    joint->currentValue = value;
    std::memcpy(KinChainOf(*KineticView(), chain)->matrices[row].translation,
                m_scene.PartTranslation(part), 16 * sizeof(float));
    if (CRobotScene::Reporter* reporter = m_scene.GetReporter())
        reporter->ReportJointValue(VN_JOINT_VALUE + part, value);
}

void CJointJog::MoveArmJoint(int part, int axisType, float value)
{
    if (axisType >= AXIS_ROTATE_X && axisType <= AXIS_ROTATE_Z)
        MoveRotaryJoint(part, CHAIN_ARM, axisType, value);
    else if (axisType >= AXIS_MOVE_X && axisType <= AXIS_MOVE_Z)
        MoveLinearJoint(part, CHAIN_ARM, axisType, value);
}

void CJointJog::MoveHandJoint(int part, int axisType, float value)
{
    if (axisType >= AXIS_ROTATE_X && axisType <= AXIS_ROTATE_Z)
        MoveRotaryJoint(part, CHAIN_HAND, axisType, value);
    else if (axisType >= AXIS_MOVE_X && axisType <= AXIS_MOVE_Z)
        MoveLinearJoint(part, CHAIN_HAND, axisType, value);
}

bool CJointJog::JogChainJoint(int chain, int joint, float value)
{
    KineticBlock* block = KineticView();
    // Indexes past the chain's 32 records, and steps that are no number,
    // would write outside the joint tables or poison the joint value.
    if (block == nullptr || joint < 0 || joint >= kKinChainCapacity || !std::isfinite(value))
        return false;
    const bool arm = chain == CHAIN_ARM;
    const JointParam& param = KinChainOf(*block, chain)->joints[joint];
    const float next = param.currentValue + value;
    const int axisType = param.axisType;
    // Example: current 170 plus a step of 15 against an upper limit of 180 gives 185, so the move
    // is refused and the joint is left as it was.
    if (HasLimits(param) && (next > param.upperLimit || next < param.lowerLimit)) {
        AddRingLine(arm ? "arm p=%d,a=%d,pos = %s" : "hand p=%d,a=%d,pos = %s", joint, axisType,
                    "limit");
        if (!arm)
            AddRingLine("hand ld=%.2f,lu=%.2f,pos = %.2f", param.lowerLimit, param.upperLimit, next);
        // The application's own box: its title as the caption.
        std::string caption = CResourceText::Load(IDS_APP_TITLE);
        if (caption.empty())
            caption = "QuorixRobotArm";
        AppMessageBox(nullptr, kJogLimitText, caption.c_str(), MB_OK);
        return false;
    }
    const int base = KinUsableLinks(block->baseChain);
    // The chain row becomes a global part the same way JointOfPart maps it back.
    const int part = arm ? base + joint : base + KinUsableLinks(block->armChain) + joint;
    if (arm)
        MoveArmJoint(part, axisType, next);
    else
        MoveHandJoint(part, axisType, next);
    AddRingLine(arm ? "arm p=%d,a=%d,pos = %.2f" : "hand p=%d,a=%d,pos = %.2f", joint, axisType,
                next);
    return true;
}

void CJointJog::SendAllHome()
{
    KineticBlock* block = KineticView();
    if (block == nullptr)
        return;
    const int base = KinUsableLinks(block->baseChain);
    const int armLinks = KinUsableLinks(block->armChain);
    const int chains[2] = {CHAIN_ARM, CHAIN_HAND};
    for (int chain : chains) {
        const int first = chain == CHAIN_ARM ? base : base + armLinks;
        const int links = ChainLinks(chain);
        // A chain stops early when its parts would run past the scene's part table.
        for (int j = 0; j < links && first + j < kScenePartCapacity; ++j) {
            const JointParam& param = KinChainOf(*block, chain)->joints[j];
            const int type = param.axisType;
            const float home = param.homeValue;
            // Every type below AXIS_MOVE_X takes the rotary path here, whereas MoveArmJoint
            // ignores types outside both axis ranges.
            if (type < AXIS_MOVE_X)
                MoveRotaryJoint(first + j, chain, type, home);
            else
                MoveLinearJoint(first + j, chain, type, home);
            AddRingLine("initpos p=%d,a=%d,pos = %.2f", j, type, home);
        }
    }
    // The kinematics line is reset once, after every joint has been sent home.
    KinResetKline();
}

void CJointJog::JogJoint(int code, int joint, float value)
{
    switch (code) {
    case JOG_ARM:
        // Records the jogged joint as 101+joint for the arm and 201+joint for the hand (arm joint
        // 2 gives 103), even when the jog is refused.
        m_lastJog = 101 + joint;
        JogChainJoint(CHAIN_ARM, joint, value);
        break;
    case JOG_HAND:
        m_lastJog = 201 + joint;
        JogChainJoint(CHAIN_HAND, joint, value);
        break;
    case JOG_INITIAL_POSE:
        // The home request needs both fixed arguments; any other joint or value leads only to the
        // redraw.
        if (joint == kJogHomeJoint && value == kJogHomeValue)
            SendAllHome();
        break;
    default: break;
    }
    // The redraw runs for every code, including refused jogs and unknown codes.
    if (m_redraw)
        m_redraw();
}

void CJointJog::OnTaskNotify(int code, float value)
{
    // A task code inside one of the ranges maps to a joint index by its offset from the range's
    // first code; the home report needs exactly kTaskHomeValue.
    if (code == TASK_INITIAL_POSE && value == kTaskHomeValue)
        JogJoint(JOG_INITIAL_POSE, kJogHomeJoint, kJogHomeValue);
    else if (code >= TASK_JOG_ARM_FIRST && code <= TASK_JOG_ARM_LAST)
        JogJoint(JOG_ARM, code - TASK_JOG_ARM_FIRST, value);
    else if (code >= TASK_JOG_HAND_FIRST && code <= TASK_JOG_HAND_LAST)
        JogJoint(JOG_HAND, code - TASK_JOG_HAND_FIRST, value);
}

float CJointJog::StepOfTaskNotify(intptr_t lParam)
{
    // Only the low 32 bits count; they are the float's bit pattern, copied with memcpy rather than
    // cast, so 0x3F800000 reads as 1.0.
    const uint32_t bits = static_cast<uint32_t>(static_cast<uint64_t>(lParam) & 0xFFFFFFFFu);
    float step;
    std::memcpy(&step, &bits, sizeof(step));
    return step;
}
