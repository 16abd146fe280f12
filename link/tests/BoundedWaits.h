#pragma once
// Bounds for the socket engine's tests, so that a fault ends a test with a
// message naming what it waited for instead of hanging:
// - WaitFor polls a condition for a bounded time; its failure names it.
// - A watch (wbtest::HangWatch) lives as long as one test: a lock that
//   never frees blocks the test's own thread inside an engine call (a
//   close, a send, even a snapshot of the mode), where no bounded wait of
//   the test can end it; under such a fault the engine's tests once hung
//   until ctest's time limit, naming nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HangWatch.h"

namespace linktest {

// A wait of a test for something the engine or a peer does.
constexpr DWORD kWaitMs = 10000;
// A step of a test, past every bounded wait inside it (the longest reads
// 48 MB from a peer within 60 s).
constexpr DWORD kStepLimitMs = 120000;

// Polls `done` every 2 ms until it holds: a failure says what was waited
// for and how long. The wait is the running test's step meanwhile.
testing::AssertionResult WaitFor(const std::string& what, const std::function<bool()>& done,
                                 DWORD timeoutMs = kWaitMs);

}  // namespace linktest
