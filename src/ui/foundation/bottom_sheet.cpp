#include "bottom_sheet.h"

#include "app_theme.h"
#include "clock_animation.h"
#include "navigator.h"
#include "shortcut_key_service.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace torvane {

namespace {

class SheetPanel : public QWidget
{
public:
    SheetPanel(std::optional<AppTheme::Role> background, bool bare, int radius, bool roundAll,
        QWidget *parent)
        : QWidget(parent)
        , m_background(background)
        , m_bare(bare)
        , m_radius(radius)
        , m_roundAll(roundAll)
    {
        setObjectName(QStringLiteral("bottomSheetPanel"));
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_bare)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF r = rect();
        if (m_roundAll) {
            path.addRoundedRect(r, m_radius, m_radius);
        } else {
            // Rounded top corners only: the bottom edge sits on the window's edge.
            path.addRoundedRect(r.adjusted(0, 0, 0, m_radius), m_radius, m_radius);
            path = path.intersected(QPainterPath([&] {
                QPainterPath clip;
                clip.addRect(r);
                return clip;
            }()));
        }
        // Without a colour of its own the panel follows the theme, as the text on it does.
        painter.fillPath(path,
            m_background ? AppTheme::color(*m_background, this) : palette().color(QPalette::Base));
    }

    // Clicks on the panel itself must not reach the scrim.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    std::optional<AppTheme::Role> m_background;
    bool m_bare;
    int m_radius;
    bool m_roundAll;
};

} // namespace

BottomSheet *BottomSheet::open(QWidget *context, QWidget *content, const Options &options)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator) {
        delete content;
        return nullptr;
    }
    auto *sheet = new BottomSheet(navigator, content, options);
    sheet->m_previousFocus = QApplication::focusWidget();
    navigator->sheetOpened(sheet);
    sheet->layoutPanel();
    sheet->setFocus();
    // The first control of the content that takes the keyboard, as Tab would reach it.
    for (QWidget *w = content->nextInFocusChain(); w && content->isAncestorOf(w);
         w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(content)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    sheet->m_slide->forward();
    return sheet;
}

BottomSheet *BottomSheet::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *sheet = qobject_cast<BottomSheet *>(const_cast<QWidget *>(w)))
            return sheet;
    }
    return nullptr;
}

BottomSheet::BottomSheet(Navigator *navigator, QWidget *content, const Options &options)
    : QWidget(navigator)
    , m_navigator(navigator)
    , m_options(options)
    , m_panel(new SheetPanel(options.background, options.bare, options.cornerRadius,
          options.placement == Placement::Center, this))
    , m_slide(new ClockAnimation(250, QEasingCurve::OutCubic, navigator->clock(), this))
{
    setObjectName(QStringLiteral("bottomSheet"));
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    connect(m_slide, &ClockAnimation::valueChanged, this, [this] {
        layoutPanel();
        update();
    });
}

void BottomSheet::finish(const QVariant &result)
{
    if (m_result)
        return;
    m_result = result;
    hide();
    if (m_navigator)
        m_navigator->sheetClosed(this);
    // Keyboard users land where they were before the sheet opened.
    if (m_previousFocus && m_previousFocus->isEnabled())
        m_previousFocus->setFocus();
    emit finished(result);
    deleteLater();
}

QVariant BottomSheet::waitForResult()
{
    if (!m_result) {
        QEventLoop loop;
        connect(this, &BottomSheet::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return result();
}

bool BottomSheet::event(QEvent *event)
{
    // The panel is placed by hand, so a message or section that appears in the content after
    // opening arrives here as a layout request and the panel grows to hold it.
    if (event->type() == QEvent::LayoutRequest)
        layoutPanel();
    return QWidget::event(event);
}

void BottomSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor scrim(0, 0, 0);
    scrim.setAlphaF(0.54 * m_slide->value());
    painter.fillRect(rect(), scrim);
}

void BottomSheet::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_options.dismissible && !m_panel->geometry().contains(event->position().toPoint()))
        finish(QVariant());
}

void BottomSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPanel();
}

void BottomSheet::keyPressEvent(QKeyEvent *event)
{
    // Keys stop here so the pages beneath never see them; Escape travels on to the navigator's
    // owner, which pops this sheet.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    ShortcutKeyService::pressFocusedButton(event, this);
    event->accept();
}

int BottomSheet::restingPanelTop() const
{
    const int panelHeight = m_panel->height();
    return m_options.placement == Placement::Center ? (height() - panelHeight) / 2
                                                    : height() - panelHeight;
}

void BottomSheet::layoutPanel()
{
    const QSize hint = m_panel->sizeHint();
    const int available = width();
    int panelWidth = available;
    if (m_options.placement == Placement::Center)
        panelWidth = qMin(available - 32, qMax(hint.width(), 320));
    if (m_options.maxWidth > 0)
        panelWidth = qMin(panelWidth, m_options.maxWidth);
    const int panelHeight = qMin(height(),
        m_panel->heightForWidth(panelWidth) > 0 ? m_panel->heightForWidth(panelWidth)
                                                : hint.height());
    const int x = (available - panelWidth) / 2;
    const qreal shown = m_slide->value();
    int y = 0;
    if (m_options.placement == Placement::Center)
        y = (height() - panelHeight) / 2 + int((1 - shown) * 24);
    else
        y = height() - int(panelHeight * shown);
    m_panel->setGeometry(x, y, panelWidth, panelHeight);
}

} // namespace torvane
