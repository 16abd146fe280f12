// KinSolver.dll as a kinematics library: its exports and ordinals, and its
// work on the named block that it maps while loaded.
#include "KinTestBlock.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using CoreLineFn = int (*)(int, int, float, float, float, float, float, float);
using InverseFn = int (*)(int, const float*, float*, float*);

class CKinSolverModule {
public:
    CKinSolverModule()
        : m_module(LoadLibraryA((wbtest::ProgramFolder() + "KinSolver.dll").c_str())) {}
    ~CKinSolverModule()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    HMODULE get() const { return m_module; }
    template <typename Fn>
    Fn Export(const char* name) const
    {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
    }

private:
    HMODULE m_module;
};

}  // namespace

TEST(KinSolverLibrary, ExportsItsFunctionsByNameAndOrdinal)
{
    CKinSolverModule kin;
    ASSERT_NE(nullptr, kin.get());
    const struct {
        const char* name;
        int ordinal;
    } exports[] = {{"realtime_position", 1}, {"box_vertex", 11}, {"coreLine_vtx", 12},
                   {"inverseMath", 20},      {"init_position", 30}, {"reset_kaline", 31}};
    for (const auto& e : exports) {
        FARPROC byName = GetProcAddress(kin.get(), e.name);
        EXPECT_NE(nullptr, byName) << e.name;
        EXPECT_EQ(byName, GetProcAddress(kin.get(), MAKEINTRESOURCEA(e.ordinal))) << e.name;
    }
    // KinBridge answers these with its missing-export code.
    for (const char* absent : {"realtime_position2", "coreLine_rst", "IKVerify"})
        EXPECT_EQ(nullptr, GetProcAddress(kin.get(), absent)) << absent;
}

TEST(KinSolverLibrary, WritesTheNamedBlockWhileLoaded)
{
    CKineticTestBlock shared;
    ASSERT_TRUE(shared.ok());
    CKinSolverModule kin;
    auto coreLine = kin.Export<CoreLineFn>("coreLine_vtx");
    ASSERT_NE(nullptr, coreLine);
    EXPECT_EQ(0, coreLine(CHAIN_HAND, 3, 1, 2, 3, 4, 5, 6));
    const LinkGeometry& g = shared.block().handChain.links[3];
    EXPECT_EQ(3.0f, g.savedStart.z);
    EXPECT_EQ(6.0f, g.end.z);
}

// A library that finds no block touches nothing, and keeps no view for a
// block created after it was loaded: the block is mapped at load only.
TEST(KinSolverLibrary, WithoutTheBlockItTouchesNothing)
{
    CKinSolverModule kin;
    auto coreLine = kin.Export<CoreLineFn>("coreLine_vtx");
    auto inverse = kin.Export<InverseFn>("inverseMath");
    ASSERT_NE(nullptr, coreLine);
    const float target[3] = {0, 0, 10};
    float armOut[1] = {5};
    EXPECT_EQ(0, coreLine(CHAIN_ARM, 0, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(1, inverse(41, target, armOut, nullptr));
    EXPECT_EQ(5.0f, armOut[0]);

    CKineticTestBlock shared;
    ASSERT_TRUE(shared.ok());
    EXPECT_EQ(0, coreLine(CHAIN_ARM, 0, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(0.0f, shared.block().armChain.links[0].end.z);
}
