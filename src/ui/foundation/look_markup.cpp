#include "ui/foundation/look_markup.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"

#include <QEvent>
#include <QLabel>

namespace torvane {

namespace {

class MarkupFiller : public QObject
{
public:
    explicit MarkupFiller(QLabel *label)
        : QObject(label)
        , m_label(label)
    {
        label->installEventFilter(this);
    }

    void setMarkup(const QString &markup)
    {
        m_markup = markup;
        fill();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A new look reaches a widget as many palette changes; only a change between light
        // and dark fills the text again.
        if (event->type() == QEvent::PaletteChange && AppTheme::isDark(m_label) != m_dark)
            fill();
        return false;
    }

private:
    void fill()
    {
        m_dark = AppTheme::isDark(m_label);
        m_label->setText(AppStyleSheet::fill(m_markup, m_dark));
    }

    QLabel *m_label;
    QString m_markup;
    bool m_dark = false;
};

// The filler has no meta-object of its own, so it is told from the label's other children by
// its C++ type.
MarkupFiller *fillerOf(const QLabel *label)
{
    for (QObject *child : label->children())
        if (auto *filler = dynamic_cast<MarkupFiller *>(child))
            return filler;
    return nullptr;
}

} // namespace

void LookMarkup::set(QLabel *label, const QString &markup)
{
    MarkupFiller *filler = fillerOf(label);
    if (!filler)
        filler = new MarkupFiller(label);
    label->setTextFormat(Qt::RichText);
    filler->setMarkup(markup);
}

QString LookMarkup::escaped(const QString &text)
{
    return text.toHtmlEscaped()
        .replace(u'$', QStringLiteral("&#36;"))
        .replace(u'@', QStringLiteral("&#64;"));
}

} // namespace torvane
