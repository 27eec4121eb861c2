/*
 * Builds a plain page with a back button, a bold title and a centred message, and offers two
 * ready-made messages, one of which fills in when the caller gives no text.
 */
#include "ui/navigation/placeholder_page.h"

#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

PlaceholderPage::PlaceholderPage(const QString &name, const QString &text, QWidget *parent)
    : QWidget(parent)
{
    setObjectName("placeholderPage");
    auto *column = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *back = new QPushButton(QStringLiteral("←"), this);
    back->setObjectName("placeholderBack");
    back->setToolTip(QStringLiteral("Back"));
    connect(back, &QPushButton::clicked, this, [this] {
        // The navigator is looked up at the click, by when the page has been placed; with none
        // found the button does nothing.
        if (auto *navigator = Navigator::of(this))
            navigator->pop();
    });
    auto *title = new GlyphLabel(name, this);
    title->setObjectName("placeholderTitle");
    QFont font = title->font();
    font.setBold(true);
    // Four points above the label's own size, so 10 becomes 14.
    font.setPointSize(font.pointSize() + 4);
    title->setFont(font);
    bar->addWidget(back);
    bar->addWidget(title, 1);
    column->addLayout(bar);
    auto *body = new GlyphLabel(text.isEmpty() ? defaultText(name) : text, this);
    body->setObjectName("placeholderText");
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    column->addWidget(body, 1);
}

QString PlaceholderPage::defaultText(const QString &name)
{
    return QStringLiteral("This is the ") + name
        + QStringLiteral(" page. Content to be implemented.");
}

// The constructor does not fall back to this one; it is shown when passed in as text.
QString PlaceholderPage::notBuiltText(const QString &name)
{
    return QStringLiteral("The ") + name + QStringLiteral(" screen is not available yet.");
}

} // namespace torvane
