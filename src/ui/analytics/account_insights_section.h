#pragma once

#include <QWidget>

class QHBoxLayout;

namespace torvane {

class AccountAnalysisFigures;

// Below the tabs of the account analysis, also while it loads: the net flow of the twelve newest
// months beside the judgements of the account and the recommendation the fixed rules give.
class AccountInsightsSection : public QWidget
{
    Q_OBJECT

public:
    explicit AccountInsightsSection(QWidget *parent = nullptr);

    void setFigures(const AccountAnalysisFigures &figures, bool dark);

private:
    static QWidget *flowCard(const AccountAnalysisFigures &figures, bool dark);
    static QWidget *insightsPanel(const AccountAnalysisFigures &figures, bool dark);

    QHBoxLayout *m_row;
};

} // namespace torvane
