#pragma once

#include "ui/dashboard/dashboard_style.h"

#include <QFrame>
#include <QString>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace torvane {

// One card of the dashboard's insight grid: a rounded frame in the theme's card colour that shows
// grey placeholder blocks while its figures load, then the content the card builds from them.
//
//   auto *card = new DashboardCard("dashboardCashFlow");
//   runAsync(card, [] { return load(); }, [card](const auto &result) {
//       QVBoxLayout *column = card->begin();
//       column->addWidget(card->header("💰", DashboardStyle::green(), "Cash", "Balances"));
//   });
class DashboardCard : public QFrame
{
    Q_OBJECT

public:
    explicit DashboardCard(const QString &objectName, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    // Back to the placeholder blocks.
    void showLoading();
    // Drops what the card shows and hands back an empty column for the new content.
    QVBoxLayout *begin();
    // The card's heading row: a glyph on a tile of the hue, the title over the subtitle, and
    // `trailing` at the right when given.
    QWidget *header(const QString &glyph, DashboardStyle::Hue hue, const QString &title,
        const QString &subtitle, QWidget *trailing = nullptr);
    // A row tinted with the hue: the glyph on a tile of it, the text in bold over the detail
    // line when there is one, and the chip.
    QWidget *tintedRow(const QString &glyph, DashboardStyle::Hue hue, const QString &text,
        QWidget *chip, const QString &objectName, const QString &detail = {});
    // A centred glyph over a line, for a card with nothing to show.
    void showEmpty(const QString &glyph, DashboardStyle::Hue hue, const QString &text);

private:
    bool m_loading = false;
    QWidget *m_content = nullptr;
};

} // namespace torvane
