#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace torvane {

// One list of the stock transfer screen (products, material centres, categories or the
// history): rows of a title, a grey subtitle and a trailing text or, on the chosen row, a check
// mark. A tap on a row calls back with its position.
class StockTransferList : public QWidget
{
    Q_OBJECT

public:
    struct Item
    {
        QString title;
        QString subtitle;
        QString trailing;
        bool selected = false;
    };

    explicit StockTransferList(const QString &objectName, QWidget *parent = nullptr);

    // `emptyText` shows when there are no items (nothing when empty); `busy` shows a progress
    // indicator instead of the rows. `onTap` may be empty: the rows then take no taps. A list out
    // of view makes its rows when it is next shown.
    void setItems(const QList<Item> &items, std::function<void(int)> onTap,
        const QString &emptyText = {}, bool busy = false);
    const QList<Item> &items() const { return m_items; }
    // Taps the row at `position` as the user would.
    void tap(int position);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildBody();

    QList<Item> m_items;
    std::function<void(int)> m_onTap;
    QVBoxLayout *m_column;
    QString m_emptyText;
    bool m_busy = false;
    bool m_bodyStale = true; // the items changed since the body was made
    QWidget *m_body = nullptr;
};

} // namespace torvane
