#pragma once

#include <gtest/gtest.h>

namespace torvane {
class ApplicationContext;
}

namespace torvane::test {

// Gives every test case of a process the start a process of its own would give it: a fresh
// home folder and settings, a fresh application context (no cloud client, fresh shared state,
// every seam at its default) and the application's first palette and font; and clears up what
// a case left behind (windows, queued deletions, work still running on the thread pool).
class CaseIsolation : public ::testing::EmptyTestEventListener
{
public:
    // `context` is the process's, made by the test program's main and kept alive past the tests.
    explicit CaseIsolation(ApplicationContext &context);

    void OnTestStart(const ::testing::TestInfo &test) override;
    void OnTestEnd(const ::testing::TestInfo &test) override;

private:
    ApplicationContext &m_context;
};

} // namespace torvane::test
