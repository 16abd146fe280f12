#pragma once
// Moving the displayed robot's joints: the Action Panel's steps (through the
// frame), sending every joint home, and the keys of the view. Works on a
// CRobotScene (the part matrices), the Kinetic block (joint values, through
// KinBridge its geometry) and the message ring. UI thread only.
#include <cstdint>
#include <functional>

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

class CJointJog {
public:
    // scene: not owned; redraw: invalidates the view (may be empty).
    CJointJog(CRobotScene& scene, std::function<void()> redraw);

    // Adds `value` to the joint's current value (code 161 arm, 162 hand) or
    // sends every joint home (160 with joint 153 and value 1.1024); always
    // ends with a redraw.
    void JogJoint(int code, int joint, float value);
    // An Action Panel report turned into JogJoint; other codes do nothing.
    void OnTaskNotify(int code, float value);
    // The float step a WM_TASK_NOTIFY carries in the low 32 bits of lParam.
    static float StepOfTaskNotify(intptr_t lParam);

    void MoveArmJoint(int part, int axisType, float value);
    void MoveHandJoint(int part, int axisType, float value);
    void MoveRotaryJoint(int part, int chain, int axisType, float value);
    void MoveLinearJoint(int part, int chain, int axisType, float value);

    int LastJog() const { return m_lastJog; }
    void ClearLastJog() { m_lastJog = 0; }

private:
    bool JogChainJoint(int chain, int joint, float value);
    void SendAllHome();
    // The chain's joint record of a global part, or null.
    struct JointParam* JointOfPart(int part, int chain, int* rowOut) const;

    CRobotScene& m_scene;
    std::function<void()> m_redraw;
    int m_lastJog = 0;
};
