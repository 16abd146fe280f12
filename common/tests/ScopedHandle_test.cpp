#include "ScopedHandle.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

bool IsOpen(HANDLE handle)
{
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

HANDLE NewEvent()
{
    return CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

}  // namespace

// Every handle is closed exactly once, by whichever owner holds it last;
// a released one is the caller's again.
TEST(ScopedHandle, ClosesWhatItHoldsOnceAndNothingItGaveUp)
{
    HANDLE first = NewEvent();
    ASSERT_NE(nullptr, first);
    {
        CScopedHandle owner(first);
        EXPECT_TRUE(owner);
        EXPECT_TRUE(IsOpen(first));
    }
    EXPECT_FALSE(IsOpen(first)) << "closed when its owner went";

    HANDLE a = NewEvent(), b = NewEvent();
    ASSERT_TRUE(a && b);
    CScopedHandle owner(a);
    owner.reset(b);
    EXPECT_FALSE(IsOpen(a)) << "reset closes the handle held before";
    EXPECT_EQ(b, owner.get());
    {
        CScopedHandle taker(std::move(owner));
        EXPECT_FALSE(owner);
        EXPECT_EQ(b, taker.get());
        CScopedHandle assigned;
        assigned = std::move(taker);
        EXPECT_EQ(b, assigned.get());
        EXPECT_TRUE(IsOpen(b)) << "a move closes nothing";
    }
    EXPECT_FALSE(IsOpen(b)) << "closed by the last owner";

    HANDLE kept = NewEvent();
    ASSERT_NE(nullptr, kept);
    {
        CScopedHandle giver(kept);
        EXPECT_EQ(kept, giver.release());
        EXPECT_FALSE(giver);
    }
    EXPECT_TRUE(IsOpen(kept)) << "a released handle stays open";
    CloseHandle(kept);
}

// CreateFile reports failure as INVALID_HANDLE_VALUE, which is also the
// current process's pseudo-handle: an owner of it holds nothing.
TEST(ScopedHandle, CreateFilesFailureIsNoHandle)
{
    CScopedHandle file(CreateFileA("Z:\\no\\such\\folder\\file.ini", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_EQ(INVALID_HANDLE_VALUE, file.get());
    EXPECT_FALSE(file);
    EXPECT_FALSE(CScopedHandle());
}
