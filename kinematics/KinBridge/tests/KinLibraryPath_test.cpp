// The choice of the kinematics library from the block's trailer: the model's
// own library only when it is a file in the program folder, otherwise
// "KinSolver.dll" and the model's flag cleared.
#include "KinLibraryPath.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

TEST(KinLibraryChoice, ModelLibraryOnlyFromTheProgramFolder)
{
    wbtest::TempFolder elsewhere;
    // The file exists, so only its folder puts this case outside.
    elsewhere.Write("Foreign.dll", "not a library");
    const std::string outside = elsewhere.File("Foreign.dll");
    const std::string inside = wbtest::ProgramFolder() + "KinProbe.dll";
    // The name fills all kKinLibraryNameSize bytes, leaving no NUL inside the field.
    const std::string unterminated(kKinLibraryNameSize, 'k');
    const struct {
        const char* what;
        int own;
        std::string name;
        const char* chosen;  // null: the name itself
        int ownAfter;
    } cases[] = {
        {"no own library", 0, "KinProbe.dll", "KinSolver.dll", 0},
        {"own library present", 1, "KinProbe.dll", nullptr, 1},
        {"own library by full path", 3, inside, nullptr, 3},
        {"own library missing", 7, "Missing.dll", "KinSolver.dll", 0},
        {"flag without a name", -1, "", "KinSolver.dll", 0},
        {"a folder, not a file", 1, "res", "KinSolver.dll", 0},
        {"outside the program folder", 1, outside, "KinSolver.dll", 0},
        {"climbing out of the program folder", 1, "..\\KinProbe.dll", "KinSolver.dll", 0},
        {"no NUL within the field", 1, unterminated, "KinSolver.dll", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<KineticBlock> block(new KineticBlock());
        block->ownKinematics = c.own;
        // At most the field's size is copied. A shorter name is copied without its NUL, so its end
        // comes from the new block's bytes after it.
        std::memcpy(block->kinematicsLibrary, c.name.data(),
                    std::min(c.name.size(), sizeof(block->kinematicsLibrary)));
        char chosen[kKinLibraryNameSize];
        // With the buffer pre-filled with 'x', a choice that writes nothing or leaves off its NUL
        // fails EXPECT_STREQ instead of passing on leftover bytes.
        std::memset(chosen, 'x', sizeof(chosen));
        ChooseKinLibrary(*block, chosen);
        EXPECT_STREQ(c.chosen ? c.chosen : c.name.c_str(), chosen);
        // The flag is kept when the model's library is chosen and is cleared otherwise; for
        // example, "own library missing" goes from 7 to 0.
        EXPECT_EQ(c.ownAfter, block->ownKinematics);
    }
}
