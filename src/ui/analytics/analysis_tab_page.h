#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace torvane {

class AccountAnalysisFigures;

// One scrolling tab of the account analysis, built afresh from the figures each time they or the
// look change; it keeps no figures of its own.
class AnalysisTabPage : public QScrollArea
{
    Q_OBJECT

public:
    explicit AnalysisTabPage(const QString &objectName, QWidget *parent = nullptr);

    void setFigures(const AccountAnalysisFigures &figures);

protected:
    virtual void build(QVBoxLayout *page, const AccountAnalysisFigures &figures, bool dark) = 0;
};

} // namespace torvane
