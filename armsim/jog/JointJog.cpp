#include "JointJog.h"

#include <windows.h>

#include <algorithm>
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
    CTextBuffer().AddLine(line);
}

bool HasLimits(const JointParam& joint)
{
    return !(joint.upperLimit == kNoLimit && joint.lowerLimit == -kNoLimit);
}

int ChainLinks(int chain)
{
    KineticBlock* block = KineticView();
    return block ? KinUsableLinks(*KinChainOf(*block, chain)) : 0;
}

}  // namespace

CJointJog::CJointJog(CRobotScene& scene, std::function<void()> redraw)
    : m_scene(scene), m_redraw(std::move(redraw))
{
}

CJointJog::~CJointJog()
{
    *m_alive = false;
}

JointParam* CJointJog::JointOfPart(int part, int chain, int* rowOut) const
{
    KineticBlock* block = KineticView();
    if (block == nullptr)
        return nullptr;
    const int first = chain == CHAIN_ARM ? ChainLinks(CHAIN_BASE)
                                         : ChainLinks(CHAIN_BASE) + ChainLinks(CHAIN_ARM);
    const int row = part - first;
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

// The limit report: the ring lines and one box, owned by the main frame
// (modal to it). The box's loop dispatches whatever is queued, a refused jog
// among it: the flag drops those instead of opening a box inside the box
// (a backlog nested boxes until the stack overflowed), and the frame may be
// closed meanwhile, destroying the view and this object with it.
CJointJog::JogOutcome CJointJog::ReportLimit(bool arm, int joint, const JointParam& param,
                                             float refused, bool* boxShown)
{
    AddRingLine(arm ? "arm p=%d,a=%d,pos = %s" : "hand p=%d,a=%d,pos = %s", joint, param.axisType,
                "limit");
    if (!arm)
        AddRingLine("hand ld=%.2f,lu=%.2f,pos = %.2f", param.lowerLimit, param.upperLimit, refused);
    if (*boxShown)
        return JOG_DONE;
    *boxShown = true;
    // The application's own box: its title as the caption.
    std::string caption = CResourceText::Load(IDS_APP_TITLE);
    if (caption.empty())
        caption = "QuorixRobotArm";
    HWND owner = m_boxOwnerWindow && ::IsWindow(m_boxOwnerWindow)
                     ? ::GetAncestor(m_boxOwnerWindow, GA_ROOT)
                     : nullptr;
    const std::shared_ptr<bool> alive = m_alive;
    m_limitBoxOpen = true;
    AppMessageBox(owner, kJogLimitText, caption.c_str(), MB_OK);
    if (!*alive)
        return JOG_OBJECT_GONE;
    m_limitBoxOpen = false;
    return JOG_DONE;
}

// Takes the steps one by one on the joint's value (a step that would leave
// the limits, or make the value no finite number, is refused and the value
// stays), then moves the joint once to where they led. One step is the
// single jog; more are a merged backlog.
CJointJog::JogOutcome CJointJog::JogChainJoint(int chain, int joint, const float* steps, int count,
                                               bool* boxShown)
{
    KineticBlock* block = KineticView();
    // Indexes past the chain's 32 records would write outside the joint
    // tables.
    if (block == nullptr || joint < 0 || joint >= kKinChainCapacity)
        return JOG_DONE;
    const bool arm = chain == CHAIN_ARM;
    const JointParam& param = KinChainOf(*block, chain)->joints[joint];
    float next = param.currentValue;
    bool moved = false;
    bool refused = false;
    float refusedValue = 0.0f;
    for (int i = 0; i < count; ++i) {
        // A step that is no number poisons the value; a finite one can still
        // overflow it (FLT_MAX twice on a joint without limits is inf, and
        // the tool vanished from the view).
        const float candidate = next + steps[i];
        if (!std::isfinite(steps[i]) || !std::isfinite(candidate)) {
            continue;
        }
        if (HasLimits(param) && (candidate > param.upperLimit || candidate < param.lowerLimit)) {
            if (!refused)
                refusedValue = candidate;
            refused = true;
            continue;
        }
        next = candidate;
        moved = true;
    }
    if (moved) {
        const int axisType = param.axisType;
        const int base = KinUsableLinks(block->baseChain);
        const int part = arm ? base + joint : base + KinUsableLinks(block->armChain) + joint;
        if (arm)
            MoveArmJoint(part, axisType, next);
        else
            MoveHandJoint(part, axisType, next);
        AddRingLine(arm ? "arm p=%d,a=%d,pos = %.2f" : "hand p=%d,a=%d,pos = %.2f", joint, axisType,
                    next);
    }
    if (refused)
        return ReportLimit(arm, joint, param, refusedValue, boxShown);
    return JOG_DONE;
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
        for (int j = 0; j < links && first + j < kScenePartCapacity; ++j) {
            const JointParam& param = KinChainOf(*block, chain)->joints[j];
            const int type = param.axisType;
            const float home = param.homeValue;
            if (type < AXIS_MOVE_X)
                MoveRotaryJoint(first + j, chain, type, home);
            else
                MoveLinearJoint(first + j, chain, type, home);
            AddRingLine("initpos p=%d,a=%d,pos = %.2f", j, type, home);
        }
    }
    KinResetKline();
}

void CJointJog::JogJoint(int code, int joint, float value)
{
    // A jog dispatched by the limit box's own loop: dropped, never nested.
    if (m_limitBoxOpen)
        return;
    bool boxShown = false;
    switch (code) {
    case JOG_ARM:
        m_lastJog = 101 + joint;
        if (JogChainJoint(CHAIN_ARM, joint, &value, 1, &boxShown) == JOG_OBJECT_GONE)
            return;
        break;
    case JOG_HAND:
        m_lastJog = 201 + joint;
        if (JogChainJoint(CHAIN_HAND, joint, &value, 1, &boxShown) == JOG_OBJECT_GONE)
            return;
        break;
    case JOG_INITIAL_POSE:
        if (joint == kJogHomeJoint && value == kJogHomeValue)
            SendAllHome();
        break;
    default: break;
    }
    if (m_redraw)
        m_redraw();
}

// A run of reports without home: each joint's steps in the order they came,
// one move per joint in the order of its first report.
CJointJog::JogOutcome CJointJog::JogMergedRun(const std::vector<TaskStep>& run, bool* boxShown)
{
    std::vector<int> codes;
    for (const TaskStep& t : run)
        if (std::find(codes.begin(), codes.end(), t.code) == codes.end())
            codes.push_back(t.code);
    for (int code : codes) {
        const bool arm = code >= TASK_JOG_ARM_FIRST && code <= TASK_JOG_ARM_LAST;
        const bool hand = code >= TASK_JOG_HAND_FIRST && code <= TASK_JOG_HAND_LAST;
        if (!arm && !hand)
            continue;
        std::vector<float> steps;
        for (const TaskStep& t : run)
            if (t.code == code)
                steps.push_back(t.step);
        const int joint = arm ? code - TASK_JOG_ARM_FIRST : code - TASK_JOG_HAND_FIRST;
        m_lastJog = (arm ? 101 : 201) + joint;
        if (JogChainJoint(arm ? CHAIN_ARM : CHAIN_HAND, joint, steps.data(),
                          static_cast<int>(steps.size()), boxShown) == JOG_OBJECT_GONE)
            return JOG_OBJECT_GONE;
    }
    return JOG_DONE;
}

void CJointJog::OnTaskSteps(const std::vector<TaskStep>& steps)
{
    if (m_limitBoxOpen)
        return;
    std::vector<TaskStep> run;
    bool boxShown = false;
    for (const TaskStep& t : steps) {
        if (t.code != TASK_INITIAL_POSE) {
            run.push_back(t);
            continue;
        }
        if (JogMergedRun(run, &boxShown) == JOG_OBJECT_GONE)
            return;
        run.clear();
        if (t.step == kTaskHomeValue)
            SendAllHome();
    }
    if (JogMergedRun(run, &boxShown) == JOG_OBJECT_GONE)
        return;
    if (m_redraw)
        m_redraw();
}

std::vector<TaskStep> CJointJog::TakeQueuedTaskSteps(HWND frame, TaskStep first)
{
    std::vector<TaskStep> steps{first};
    MSG msg;
    while (::PeekMessageA(&msg, frame, WM_TASK_NOTIFY, WM_TASK_NOTIFY, PM_REMOVE))
        steps.push_back({static_cast<int>(msg.wParam), StepOfTaskNotify(msg.lParam)});
    return steps;
}

void CJointJog::DropQueuedTaskSteps(HWND frame)
{
    MSG msg;
    while (::PeekMessageA(&msg, frame, WM_TASK_NOTIFY, WM_TASK_NOTIFY, PM_REMOVE)) {
    }
}

void CJointJog::OnTaskNotify(int code, float value)
{
    if (code == TASK_INITIAL_POSE && value == kTaskHomeValue)
        JogJoint(JOG_INITIAL_POSE, kJogHomeJoint, kJogHomeValue);
    else if (code >= TASK_JOG_ARM_FIRST && code <= TASK_JOG_ARM_LAST)
        JogJoint(JOG_ARM, code - TASK_JOG_ARM_FIRST, value);
    else if (code >= TASK_JOG_HAND_FIRST && code <= TASK_JOG_HAND_LAST)
        JogJoint(JOG_HAND, code - TASK_JOG_HAND_FIRST, value);
}

float CJointJog::StepOfTaskNotify(intptr_t lParam)
{
    const uint32_t bits = static_cast<uint32_t>(static_cast<uint64_t>(lParam) & 0xFFFFFFFFu);
    float step;
    std::memcpy(&step, &bits, sizeof(step));
    return step;
}
