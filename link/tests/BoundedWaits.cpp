/*
 * Polls a condition until it holds or the timeout passes, after naming the wait as the test's
 * current step.
 */
#include "BoundedWaits.h"

namespace linktest {

testing::AssertionResult WaitFor(const std::string& what, const std::function<bool()>& done, DWORD timeoutMs)
{
    wbtest::HangStep(what);
    const DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction survives GetTickCount wrapping.
        if (GetTickCount() - start > timeoutMs)
            return testing::AssertionFailure() << what << ": not within " << timeoutMs << " ms";
        Sleep(2);
    }
    return testing::AssertionSuccess();
}

}  // namespace linktest
