#pragma once

#include <gtest/gtest.h>

namespace torvane::test {

// Gives every test case of a process the start a process of its own would give it: a fresh
// home folder and settings, no installed cloud client, fresh shared state objects and the
// application's first palette and font; and clears up what a case left behind (windows, queued
// deletions, work still running on the thread pool).
class CaseIsolation : public ::testing::EmptyTestEventListener
{
public:
    CaseIsolation();

    void OnTestStart(const ::testing::TestInfo &test) override;
    void OnTestEnd(const ::testing::TestInfo &test) override;
};

} // namespace torvane::test
