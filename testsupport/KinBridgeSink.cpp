/*
 * Forwards each geometry call of the robot loader to the KinBridge functions, unpacking the points
 * into coordinates and passing the library name kept at construction as the last argument.
 */
#include "KinBridgeSink.h"

#include "KinBridge.h"

void CKinBridgeSink::CoreLine(int chain, int link, const KinPoint& from, const KinPoint& to)
{
    kio_make_kd_coreLine_vertex(chain, link, from.x, from.y, from.z, to.x, to.y, to.z, m_library);
}

void CKinBridgeSink::Box(int chain, int link, const KinPoint& low, const KinPoint& high)
{
    kio_make_kd_box_vertex(chain, link, low.x, low.y, low.z, high.x, high.y, high.z, m_library);
}

void CKinBridgeSink::InitPose() { kio_initKData(m_library); }
