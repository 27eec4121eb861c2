#pragma once

#include "core/row.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace torvane {

class Clock;

// The assistant card under the balance sheet: the health score and grade, a typed-out
// analysis on request, and answers to typed or one-tap questions. Nothing is loaded until the
// user asks: the score and analysis come from "Start Analysis".
class TirelBalanceSheetWidget : public QFrame
{
    Q_OBJECT

public:
    TirelBalanceSheetWidget(const Row &organization, bool initiallyExpanded, Clock *clock = nullptr,
        QWidget *parent = nullptr);
    static void registerDestination();

    // The sheet's tone: positive from 80, warning from 60, negative below.
    static const char *scoreTone(int score);
    bool isExpanded() const { return m_isExpanded; }
    bool isLoading() const { return m_isLoading; }
    QString displayedText() const { return m_displayedText; }
    const Row &healthScore() const { return m_healthScore; }

private:
    QWidget *buildHeader();
    QWidget *buildCollapsed();
    QWidget *buildExpanded();
    void startAnalysis();
    void loadInitialInsights();
    void handleQuery();
    void startTypingEffect(const QString &text);
    void typeStep(int run, const QString &text, int count);
    void toggleExpanded();
    void setLoading(bool loading);
    void refresh();

    Row m_organization;
    Clock *m_clock;
    bool m_isExpanded;
    bool m_isLoading = false;
    QString m_displayedText;
    Row m_healthScore;
    int m_typingRun = 0;
    QPushButton *m_expandButton = nullptr;
    QLabel *m_gradeChip = nullptr;
    QLabel *m_collapsedScore = nullptr;
    QWidget *m_collapsed = nullptr;
    QWidget *m_expanded = nullptr;
    QWidget *m_scoreCard = nullptr;
    QLabel *m_scoreBadge = nullptr;
    QLabel *m_scoreMessage = nullptr;
    QStackedWidget *m_answerArea = nullptr;
    QLabel *m_answerText = nullptr;
    QLineEdit *m_question = nullptr;
    QPushButton *m_send = nullptr;
};

} // namespace torvane
