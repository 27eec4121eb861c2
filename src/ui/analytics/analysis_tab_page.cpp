/*
 * Rebuilds a scrolling page from scratch on each setFigures() call: a new content widget gets a
 * padded column, the subclass's build() fills it, and setWidget() swaps it in. The theme is read
 * at that moment, so a changed look needs another call.
 */
#include "ui/analytics/analysis_tab_page.h"

#include "ui/foundation/app_theme.h"

#include <QVBoxLayout>

namespace torvane {

AnalysisTabPage::AnalysisTabPage(const QString &objectName, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(objectName);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void AnalysisTabPage::setFigures(const AccountAnalysisFigures &figures)
{
    auto *content = new QWidget;
    content->setObjectName(objectName() + QStringLiteral("Content"));
    auto *page = new QVBoxLayout(content);
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(24);
    build(page, figures, AppTheme::isDark(this));
    page->addStretch(1);
    setWidget(content); // the page built before goes with it
}

} // namespace torvane
