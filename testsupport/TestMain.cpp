/*
 * Lets a test program act as a child process when started with --child and return that mode's exit
 * code; otherwise it runs all tests through Google Mock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wbtest {
bool RunChildModeIfAsked(int argc, char** argv, int* exitCode);
}

int main(int argc, char** argv)
{
    int code = 0;
    if (wbtest::RunChildModeIfAsked(argc, argv, &code))
        return code;
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
