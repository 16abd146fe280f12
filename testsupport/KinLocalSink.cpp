/*
 * Each call wraps the referenced block in a fresh CKineticAlgorithm and forwards the core line,
 * the box or the home pose computation to it.
 */
#include "KinLocalSink.h"

#include "KineticAlgorithm.h"

void CKinLocalSink::CoreLine(int chain, int link, const KinPoint& from, const KinPoint& to)
{
    CKineticAlgorithm(m_block).CoreLineVertex(chain, link, from, to);
}

void CKinLocalSink::Box(int chain, int link, const KinPoint& low, const KinPoint& high)
{
    CKineticAlgorithm(m_block).BoxVertex(chain, link, low, high);
}

void CKinLocalSink::InitPose() { CKineticAlgorithm(m_block).InitPosition(); }
