#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace torvane {

// The working pages of the audit showcase, each built afresh from fixed example records and
// marked "Sample": none of them is the organization's own.
class AuditSamplePages
{
public:
    struct Program
    {
        QString name;
        QString procedures;
        QString completed;
    };
    static QList<Program> programs();
    // Completed over procedures, 0 when either count is not a positive whole number.
    static double progressOf(const Program &program);
    // The share shown, to the nearest whole number, halves up.
    static int percentOf(const Program &program);

    // Exact, case-sensitive matches; anything else is grey.
    // The tone of the application's sheet a state or a severity is marked in.
    static const char *statusTone(const QString &status);
    static const char *severityTone(const QString &severity);

    // What a program card offers; the screen keeps the assignments and comments.
    struct ProgramActions
    {
        std::function<QString(const QString &)> assigneeOf;
        std::function<void(const QString &)> assign;
        std::function<void(const QString &)> addEvidence;
        std::function<void(const QString &)> comments;
    };

    static QWidget *planning();
    static QWidget *workingPapers();
    static QWidget *programsPage(const ProgramActions &actions);
    static QWidget *internalControls();
    // With the add button that opens `addFinding`.
    static QWidget *findings(const std::function<void()> &addFinding);
    static QWidget *riskAssessment();
    static QWidget *compliance();
    static QWidget *team(const QStringList &memberNames);
    static QWidget *analytics();
    static QWidget *reports();
};

} // namespace torvane
