#include "ModelTables.h"

namespace kv31507 {
namespace {

#include "KV31507Tables.inc"

template <typename T, int N>
constexpr int CountOf(const T (&)[N])
{
    return N;
}

// The loader's buffers are fixed; a model that outgrew them would be cut
// or overrun there, so it must not build.
static_assert(CountOf(kBaseParts) + CountOf(kArmParts) + CountOf(kHandParts) <= kMaxPartsInScene,
              "more parts than the scene holds");
static_assert(CountOf(kBaseParts) <= kMaxGroupParts && CountOf(kArmParts) <= kMaxGroupParts &&
                  CountOf(kHandParts) <= kMaxGroupParts,
              "a group has more parts than the loader's per-group tables");
static_assert(sizeof kResourceType <= kMaxTypeNameBytes, "resource type name too long");

const ModelRecord kModel = {
    {CountOf(kBaseParts), kBaseParts},
    {CountOf(kArmParts), kArmParts},
    {CountOf(kHandParts), kHandParts},
    kWorkArea,
    kKinematicsId,
    kResourceType,
};

}  // namespace

const ModelRecord& Model()
{
    return kModel;
}

const GroupRecord* FindGroup(int group)
{
    switch (group) {
    case kGroupBase:
        return &kModel.base;
    case kGroupArm:
        return &kModel.arm;
    case kGroupHand:
        return &kModel.hand;
    default:
        return nullptr;
    }
}

}  // namespace kv31507
