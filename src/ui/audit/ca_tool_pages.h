#pragma once

#include "ui/audit/ca_tool_category.h"

#include <functional>

class QWidget;

namespace torvane {

// The category pages of the accountant tools screen for a chosen client. Every figure on them is
// fixed example content, the same for every client and marked "Sample"; only the client's name
// varies.
class CAToolPages
{
public:
    struct Context
    {
        QString client;
        std::function<void(const CATool &)> openTool;
        std::function<void()> clearClient; // the financial page's edit icon
    };

    static QWidget *financialAnalysis(const CAToolCategory &category, const Context &context);
    static QWidget *clientManagement(const CAToolCategory &category, const Context &context);
    static QWidget *complianceTools(const CAToolCategory &category, const Context &context);
    static QWidget *documentManagement(const CAToolCategory &category, const Context &context);
    static QWidget *regulatoryTools(const CAToolCategory &category, const Context &context);
    static QWidget *advancedAnalytics(const CAToolCategory &category, const Context &context);
};

} // namespace torvane
