#pragma once
// The robot loader's kinematics calls as the simulator makes them: through
// KinBridge into the kinematics library named at construction. Used by the
// KinBridge tests and the kinematics bench to load their test robots.
#include "KinTestRobot.h"

class CKinBridgeSink : public CKinGeometrySink {
public:
    // `library` is the file name passed with every call; not owned, it must
    // outlive the sink (a string literal in practice).
    explicit CKinBridgeSink(const char* library) : m_library(library) {}
    void CoreLine(int chain, int link, const KinPoint& from, const KinPoint& to) override;
    void Box(int chain, int link, const KinPoint& low, const KinPoint& high) override;
    void InitPose() override;

private:
    const char* m_library;
};
