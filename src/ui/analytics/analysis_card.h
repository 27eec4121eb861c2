#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace torvane {

// A rounded card of the account analysis: a heading (a glyph on a coloured tile, the title and,
// for figures the fixed rules give, a caption saying so) above the card's own content.
//
//   auto *card = new AnalysisCard("monthlyInsights", "💡", "Monthly Insights", dark);
//   card->body()->addWidget(rows);
class AnalysisCard : public QFrame
{
    Q_OBJECT

public:
    struct Look
    {
        bool dark = false;
        QColor tile = QColor(0x63, 0x66, 0xF1);
        QString caption = {};
    };

    AnalysisCard(const QString &objectName, const QString &glyph, const QString &title,
        const Look &look, QWidget *parent = nullptr);

    QHBoxLayout *heading() const { return m_heading; }
    QVBoxLayout *body() const { return m_body; }

    // The card's look in either theme.
    static QString frameStyle(const QString &objectName, bool dark, const QColor &border = {});
    static QColor textColor(bool dark);
    static QColor secondaryColor(bool dark);
    // The view of a tab with nothing to show: a glyph in a circle, a title and a hint. The title
    // label is named `<objectName>Title`.
    static QWidget *emptyView(const QString &objectName, const QString &glyph, const QString &title,
        const QString &hint, bool dark);

private:
    QHBoxLayout *m_heading;
    QVBoxLayout *m_body;
};

} // namespace torvane
