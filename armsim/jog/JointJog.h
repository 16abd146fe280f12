#pragma once
// Moving the displayed robot's joints: the Action Panel's steps (through the
// frame), sending every joint home, and the keys of the view. Works on a
// CRobotScene (the part matrices), the Kinetic block (joint values, through
// KinBridge its geometry) and the message ring. UI thread only.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "AppMessages.h"
#include "RobotScene.h"

// JogJoint codes.
enum JogCode {
    JOG_INITIAL_POSE = 160,   // every joint home; only with joint 153 and value 1.1024
    JOG_ARM = 161,
    JOG_HAND = 162,
};
constexpr int kJogHomeJoint = 153;
constexpr float kJogHomeValue = 1.1024f;

constexpr float kTaskHomeValue = TASK_INITIAL_POSE_VALUE;

constexpr const char kJogLimitText[] = "exceed rotate limitation.";

// One Action Panel report: WM_TASK_NOTIFY's code and step.
struct TaskStep {
    int code;
    float step;
};

class CJointJog {
public:
    // scene: not owned; redraw: invalidates the view (may be empty).
    CJointJog(CRobotScene& scene, std::function<void()> redraw);
    // Marks the object gone for a jog still waiting in a limit box.
    ~CJointJog();
    CJointJog(const CJointJog&) = delete;
    CJointJog& operator=(const CJointJog&) = delete;

    // The window whose top-level window owns the limit box (the view; not
    // owned). Without one the box has no owner.
    void SetBoxOwner(HWND window) { m_boxOwnerWindow = window; }
    // True while the limit box is open: jogs arriving then are dropped.
    bool LimitBoxOpen() const { return m_limitBoxOpen; }

    // Adds `value` to the joint's current value (code 161 arm, 162 hand) or
    // sends every joint home (160 with joint 153 and value 1.1024); always
    // ends with a redraw.
    void JogJoint(int code, int joint, float value);
    // An Action Panel report turned into JogJoint; other codes do nothing.
    void OnTaskNotify(int code, float value);
    // Reports taken together (a backlog): the steps of one joint become one
    // move to where they lead one by one (a step that would leave the
    // limits is refused, later ones still count), with at most one limit
    // report; home splits the list, the moves before it come first.
    void OnTaskSteps(const std::vector<TaskStep>& steps);
    // The report `first` and every WM_TASK_NOTIFY still queued for `frame`,
    // taken out of the queue in their order.
    static std::vector<TaskStep> TakeQueuedTaskSteps(HWND frame, TaskStep first);
    // Removes the WM_TASK_NOTIFY still queued for `frame` (the application
    // is closing: they would only keep it busy).
    static void DropQueuedTaskSteps(HWND frame);
    // The float step a WM_TASK_NOTIFY carries in the low 32 bits of lParam.
    static float StepOfTaskNotify(intptr_t lParam);

    void MoveArmJoint(int part, int axisType, float value);
    void MoveHandJoint(int part, int axisType, float value);
    void MoveRotaryJoint(int part, int chain, int axisType, float value);
    void MoveLinearJoint(int part, int chain, int axisType, float value);

    int LastJog() const { return m_lastJog; }
    void ClearLastJog() { m_lastJog = 0; }

private:
    // Outcome of a jog for the caller: whether this object still exists
    // after the limit box's modal wait.
    enum JogOutcome { JOG_DONE, JOG_OBJECT_GONE };
    // boxShown: in, a limit box was shown for this batch already (the ring
    // lines still go out); out, one was shown.
    JogOutcome JogChainJoint(int chain, int joint, const float* steps, int count, bool* boxShown);
    JogOutcome ReportLimit(bool arm, int joint, const struct JointParam& param, float refused,
                           bool* boxShown);
    void SendAllHome();
    JogOutcome JogMergedRun(const std::vector<TaskStep>& run, bool* boxShown);
    // The chain's joint record of a global part, or null.
    struct JointParam* JointOfPart(int part, int chain, int* rowOut) const;

    CRobotScene& m_scene;
    std::function<void()> m_redraw;
    int m_lastJog = 0;
    HWND m_boxOwnerWindow = nullptr;
    bool m_limitBoxOpen = false;
    // False once the object is destroyed; a jog that waited in the limit box
    // checks it before touching anything of the object again.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
