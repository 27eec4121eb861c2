/*
 * Shows items as tappable rows, or a progress indicator or a message in their place. setItems()
 * only stores the data and marks the body stale; buildBody() makes the widgets, at once when the
 * list is visible and otherwise from showEvent(). Each build replaces the whole body, and the rows
 * are made by a factory that reads the members when it is called.
 */
#include "ui/stock/stock_transfer_list.h"

#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/stock/lazy_card_list.h"
#include "ui/stock/stock_dashboard_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Reports taps through a plain function given at construction; an empty one leaves the row with an
// arrow cursor and no reaction.
class TransferRow : public QFrame
{
public:
    TransferRow(const StockTransferList::Item &item, std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("transferRow"));
        setProperty("selected", item.selected);
        setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setProperty("look", "transferRow");
        auto *row = new QHBoxLayout(this);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *title = new GlyphLabel(item.title);
        title->setObjectName(QStringLiteral("rowTitle"));
        TextLook::set(title, "text");
        title->setProperty("textWeight", "600");
        texts->addWidget(title);
        auto *subtitle = new GlyphLabel(item.subtitle);
        subtitle->setObjectName(QStringLiteral("rowSubtitle"));
        TextLook::set(subtitle, TypeScale::Size::Small, "muted");
        texts->addWidget(subtitle);
        row->addLayout(texts, 1);
        auto *trailing = new GlyphLabel(item.selected ? QStringLiteral("✔") : item.trailing);
        trailing->setObjectName(QStringLiteral("rowTrailing"));
        TextLook::set(trailing, item.selected ? "link" : "text", item.selected);
        if (!item.selected)
            trailing->setProperty("textWeight", "600");
        row->addWidget(trailing);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Letting go outside the row cancels the tap. The call stays last, because it may lead to
        // setItems(), which takes this row's body off the screen while the handler is still
        // running.
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

StockTransferList::StockTransferList(const QString &objectName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    // The widget is not visible yet, so this only records an empty list; the body waits for the
    // first show.
    setItems({}, {});
}

void StockTransferList::setItems(
    const QList<Item> &items, std::function<void(int)> onTap, const QString &emptyText, bool busy)
{
    m_items = items;
    m_onTap = std::move(onTap);
    m_emptyText = emptyText;
    m_busy = busy;
    // Set before the visibility check, so a hidden list keeps the mark. Several changes made while
    // it is hidden then cost one build.
    m_bodyStale = true;
    // The lists of the transfer types not chosen are rebuilt at every change of the screen:
    // rows out of view would be made, styled and measured for nothing.
    if (isVisible())
        buildBody();
}

void StockTransferList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_bodyStale)
        buildBody();
}

void StockTransferList::buildBody()
{
    m_bodyStale = false;
    // A tap on a row of the old body rebuilds the list: that body goes once the tap is over.
    if (m_body) {
        // Dropping the parent also takes the body out of the column, and leaves it without an
        // owner, hence the deleteLater().
        m_body->hide();
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    // Busy wins over items. No items and no message falls through to a card list of zero rows.
    if (m_busy) {
        m_body = StockDashboardParts::busy();
    } else if (m_items.isEmpty() && !m_emptyText.isEmpty()) {
        m_body = StockDashboardParts::emptyState(QString(), m_emptyText);
    } else {
        m_body = new LazyCardList(int(m_items.size()), [this](int i) -> QWidget * {
            // Each row gets its own copy of the callback: a tap may call setItems(), which
            // replaces m_onTap while the function is still running.
            const std::function<void(int)> tap = m_onTap;
            return new TransferRow(m_items.at(i),
                tap ? std::function<void()>([tap, i] { tap(i); }) : std::function<void()>());
        });
    }
    m_column->addWidget(m_body, 1);
}

// Works from the stored items, so the row need not have been made. With three items, 0 to 2 are
// passed on and other positions are ignored.
void StockTransferList::tap(int position)
{
    if (m_onTap && position >= 0 && position < m_items.size())
        m_onTap(position);
}

} // namespace torvane
