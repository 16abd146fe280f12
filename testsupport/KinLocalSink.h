#pragma once
// The robot loader's kinematics calls made in-process on a block, through
// CKineticAlgorithm: the reference the KinSolver and KinBridge tests load
// their test robots with.
#include "KinTestRobot.h"

class CKinLocalSink : public CKinGeometrySink {
public:
    explicit CKinLocalSink(KineticBlock& block) : m_block(block) {}
    void CoreLine(int chain, int link, const KinPoint& from, const KinPoint& to) override;
    void Box(int chain, int link, const KinPoint& low, const KinPoint& high) override;
    void InitPose() override;

private:
    KineticBlock& m_block;  // not owned
};
