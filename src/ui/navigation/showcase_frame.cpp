/*
 * Lays out a page as a sidebar box beside a column of app bar, header and card, and keeps it in
 * step with a collapse flag and the frame's width. Toggles enter through toggleSidebar, which
 * stores the flag first because the animation's callbacks and the queued header rebuild read it
 * later. Resizes run through applyWidth, which acts when the width limit is crossed, and then
 * placeDrawer, since the drawer and its scrim belong to no layout and are placed by hand.
 */
#include "ui/navigation/showcase_frame.h"

#include "ui/foundation/clock_animation.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/navigation/global_header.h"
#include "ui/navigation/window_global_sidebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

ShowcaseFrame::ShowcaseFrame(const Row &organization, bool collapsed,
    std::function<void(bool)> onToggle, const QString &title, QWidget *body, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_collapsed(collapsed)
    , m_onToggle(std::move(onToggle))
{
    setObjectName("showcaseFrame");
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "page");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sidebarBox = new QWidget(this);
    m_sidebarBox->setObjectName("showcaseSidebarBox");
    auto *boxLayout = new QVBoxLayout(m_sidebarBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    m_sidebar = new WindowGlobalSidebar(
        organization, false, [this](bool value) { toggleSidebar(value); }, 0, m_sidebarBox);
    // The sidebar keeps its full 290 while the box around it is narrower, so the animation clips
    // it instead of squeezing its contents.
    m_sidebar->setFixedWidth(kSidebarWidth);
    boxLayout->addWidget(m_sidebar);
    m_sidebarBox->setFixedWidth(collapsed ? 0 : kSidebarWidth);
    m_sidebar->setVisible(!collapsed);
    row->addWidget(m_sidebarBox);

    m_column = new QWidget(this);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    m_appBar = new QWidget(m_column);
    m_appBar->setObjectName("showcaseAppBar");
    m_appBar->setAttribute(Qt::WA_StyledBackground);
    m_appBar->setProperty("look", "showcaseAppBar");
    auto *bar = new QHBoxLayout(m_appBar);
    bar->setContentsMargins(12, 12, 12, 12);
    auto *titleLabel = new GlyphLabel(title, m_appBar);
    titleLabel->setObjectName("showcaseAppBarTitle");
    titleLabel->setProperty("look", "frameTitle");
    bar->addWidget(titleLabel, 1);
    column->addWidget(m_appBar);
    auto *card = new QWidget(m_column);
    card->setObjectName("showcaseCard");
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "showcaseCard");
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    body->setParent(card);
    cardLayout->addWidget(body);
    column->addWidget(card, 1);
    row->addWidget(m_column, 1);
    // Comes after the app bar and the card are in the column, because rebuildHeader inserts at
    // index 1, between the two.
    rebuildHeader();
    applyWidth();
}

int ShowcaseFrame::sidebarBoxWidth() const
{
    // The maximum width is what setFixedWidth last set, so it is right even before the layout has
    // given the box that size.
    return isNarrow() ? 0 : m_sidebarBox->maximumWidth();
}

void ShowcaseFrame::toggleSidebar(bool collapsed)
{
    m_collapsed = collapsed;
    moveSidebarBox();
    // Rebuilt once the pressed button's handler has returned, since the button goes too.
    QMetaObject::invokeMethod(
        this, [this] { rebuildHeader(); }, Qt::QueuedConnection);
    if (m_onToggle)
        m_onToggle(collapsed);
}

void ShowcaseFrame::moveSidebarBox()
{
    const int target = m_collapsed ? 0 : kSidebarWidth;
    if (!m_animation) {
        Navigator *navigator = Navigator::of(this);
        m_animation = new ClockAnimation(kAnimationMs, QEasingCurve::InOutCubic,
            Clock::orSystem(navigator ? navigator->clock() : nullptr), this);
        connect(m_animation, &ClockAnimation::valueChanged, this, [this](qreal value) {
            // The target is worked out from the flag on each step, because this one connection
            // serves both directions. Halfway through a close from 290, a value of 0.5 gives 290 +
            // (0 - 290) * 0.5 = 145.
            const int to = m_collapsed ? 0 : kSidebarWidth;
            m_sidebarBox->setFixedWidth(int(std::lround(m_fromWidth + (to - m_fromWidth) * value)));
        });
        connect(m_animation, &ClockAnimation::finished, this,
            [this] { m_sidebar->setVisible(!m_collapsed); });
    }
    // Starts from where the box stands, so a toggle during a run turns back without a jump: a
    // close reversed at 145 runs from 145 to 290. It is set before the run because valueChanged
    // interpolates from it.
    m_fromWidth = m_sidebarBox->maximumWidth();
    // Shown before an opening run so that it slides into view; a closing run hides it only once
    // finished.
    if (!m_collapsed)
        m_sidebar->setVisible(true);
    m_animation->setValue(0);
    if (m_fromWidth != target)
        m_animation->forward();
    else
        m_sidebar->setVisible(!m_collapsed);
}

void ShowcaseFrame::rebuildHeader()
{
    delete m_header;
    m_header = new GlobalHeader(
        std::nullopt, m_collapsed, [this](bool value) { toggleSidebar(value); }, std::nullopt,
        false, m_column);
    static_cast<QVBoxLayout *>(m_column->layout())->insertWidget(1, m_header);
}

void ShowcaseFrame::useDrawerWhenNarrow()
{
    if (m_drawerButton)
        return;
    m_drawerButton = new QToolButton(m_appBar);
    m_drawerButton->setObjectName("showcaseDrawerButton");
    m_drawerButton->setText(QStringLiteral("☰"));
    m_drawerButton->setToolTip(QStringLiteral("Menu"));
    static_cast<QHBoxLayout *>(m_appBar->layout())->insertWidget(0, m_drawerButton);
    connect(m_drawerButton, &QToolButton::clicked, this,
        [this] { setDrawerOpen(!m_drawer || m_drawer->isHidden()); });
}

// The drawer is a whole second sidebar, with its clock and its polls: it is made when first
// opened rather than with every opening of the screen.
void ShowcaseFrame::makeDrawer()
{
    m_scrim = new QPushButton(this);
    m_scrim->setObjectName("showcaseDrawerScrim");
    m_scrim->setFocusPolicy(Qt::NoFocus);
    m_scrim->setProperty("look", "drawerScrim");
    connect(m_scrim, &QPushButton::clicked, this, [this] { setDrawerOpen(false); });
    m_drawer = new WindowGlobalSidebar(
        m_organization, false, [](bool) {}, 0, this);
    m_drawer->setFixedWidth(kSidebarWidth);
    m_drawer->setAutoFillBackground(true);
}

// The drawer lies over the page instead of squeezing it.
void ShowcaseFrame::setDrawerOpen(bool open)
{
    // A wide frame turns every request into a close. Nothing is built for a close, or when
    // useDrawerWhenNarrow was not called, so makeDrawer waits for the first real opening.
    open = open && isNarrow();
    if (!m_drawer && (!open || !m_drawerButton))
        return;
    if (!m_drawer)
        makeDrawer();
    m_scrim->setVisible(open);
    m_drawer->setVisible(open);
    placeDrawer();
}

void ShowcaseFrame::placeDrawer()
{
    if (!m_drawer)
        return;
    m_scrim->setGeometry(rect());
    m_drawer->setGeometry(0, 0, kSidebarWidth, height());
    // The order matters: the scrim goes above the page and the drawer above the scrim, so a click
    // beside the drawer lands on the scrim and closes it.
    m_scrim->raise();
    m_drawer->raise();
}

void ShowcaseFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth();
    placeDrawer();
}

void ShowcaseFrame::applyWidth()
{
    const bool narrow = width() < kWideFrom;
    // An empty m_narrow equals neither true nor false, so the constructor's call gets past this
    // test and sets the first state. A width of 899 is narrow, 900 is wide.
    if (m_narrow == narrow)
        return;
    m_narrow = narrow;
    m_appBar->setVisible(narrow);
    m_sidebarBox->setVisible(!narrow);
    if (!narrow)
        setDrawerOpen(false);
}

} // namespace torvane
