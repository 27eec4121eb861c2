#pragma once

#include <QFrame>
#include <QString>

class QColor;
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

    bool isDark() const { return m_dark; }
    bool isLoading() const { return m_loading; }
    // Back to the placeholder blocks.
    void showLoading();
    // Drops what the card shows and hands back an empty column for the new content.
    QVBoxLayout *begin();
    // The card's heading row: a glyph on a tile of `color`, the title over the subtitle, and
    // `trailing` at the right when given.
    QWidget *header(const QString &glyph, const QColor &color, const QString &title,
        const QString &subtitle, QWidget *trailing = nullptr);
    // A row tinted with `color`: the glyph on a tile of it, the text in bold over the detail
    // line when there is one, and the chip.
    QWidget *tintedRow(const QString &glyph, const QColor &color, const QString &text,
        QWidget *chip, const QString &objectName, const QString &detail = {});
    // A centred glyph over a line, for a card with nothing to show.
    void showEmpty(const QString &glyph, const QColor &color, const QString &text);

private:
    bool m_dark;
    bool m_loading = false;
    QWidget *m_content = nullptr;
};

} // namespace torvane
