/*
 * Lays a page out as a sidebar beside a column of app bar, header and body, and switches it
 * between a wide and a narrow arrangement. The width test runs in the constructor and on each
 * resize; its result sits in m_wide, which isNarrow() reads for the sidebar, app bar, header and
 * drawer steps. The collapsed and full-screen flags are combined with it to decide what shows. The
 * veil, the scrim and, in the narrow layout, the sidebar lie outside the layouts, so they are
 * sized and stacked by hand.
 */
#include "ui/navigation/working_screen_frame.h"

#include "core/clock.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/glyph_tool_button.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/widget_visibility.h"
#include "ui/navigation/global_header.h"
#include "ui/navigation/window_global_sidebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

constexpr qint64 kRefreshHoldMs = 3000;

QWidget *refreshingVeil(QWidget *parent)
{
    auto *veil = new QWidget(parent);
    veil->setObjectName("refreshingOverlay");
    veil->setAttribute(Qt::WA_StyledBackground);
    veil->setProperty("look", "refreshingVeil");
    auto *center = new QVBoxLayout(veil);
    auto *chip = new QWidget(veil);
    chip->setObjectName("refreshingChip");
    chip->setAttribute(Qt::WA_StyledBackground);
    chip->setProperty("look", "refreshingChip");
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(16, 10, 16, 10);
    auto *ring = new QProgressBar(chip);
    // An empty range turns the bar into a busy indicator, as no progress figure exists.
    ring->setRange(0, 0);
    ring->setFixedSize(16, 16);
    ring->setTextVisible(false);
    row->addWidget(ring);
    row->addWidget(new GlyphLabel(QStringLiteral("Refreshing"), chip));
    center->addWidget(chip, 0, Qt::AlignCenter);
    veil->hide();
    return veil;
}

} // namespace

// The order matters: the app bar goes into the column first and the body second, so that the
// header can be inserted at index 1 between them. applyWidth() runs last because it uses the
// sidebar, the app bar and the column; it also makes the first header, m_wide still being empty.
WorkingScreenFrame::WorkingScreenFrame(
    const Row &organization, const Layout &layout, QWidget *body, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_layout(layout)
    , m_body(body)
{
    setObjectName("workingScreenFrame");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // As the narrow layout's drawer the sidebar's own toggle does nothing.
    const Row sidebarOrganization = organization.isEmpty() && layout.sidebarOrganizationWhenEmpty
        ? *layout.sidebarOrganizationWhenEmpty
        : organization;
    m_sidebar = new WindowGlobalSidebar(
        sidebarOrganization, false,
        [this](bool collapsed) {
            if (m_layout.collapsibleSidebar && !isNarrow())
                setSidebarCollapsed(collapsed);
        },
        layout.ownerIndex, this);
    m_sidebar->setFixedWidth(290);
    m_sidebar->setAutoFillBackground(true); // it lies over the page as the narrow drawer
    row->addWidget(m_sidebar);

    auto *column = new QWidget(this);
    m_column = new QVBoxLayout(column);
    m_column->setSpacing(16);
    row->addWidget(column, 1);
    buildAppBar(column);
    m_body->setParent(column);
    m_column->addWidget(m_body, 1);

    applyWidth();
}

// The veil and the scrim are made when first needed: every widget of the frame is matched against
// the whole sheet as the screen opens, hidden or not, and most screens never show these.
QWidget *WorkingScreenFrame::veil()
{
    if (!m_veil) {
        m_veil = refreshingVeil(this);
        // No layout holds the veil, so it takes its size here and again on each resize.
        m_veil->setGeometry(rect());
    }
    return m_veil;
}

QPushButton *WorkingScreenFrame::scrim()
{
    if (!m_scrim) {
        m_scrim = new QPushButton(this);
        m_scrim->setObjectName("screenDrawerScrim");
        m_scrim->setFlat(true);
        m_scrim->setFocusPolicy(Qt::NoFocus);
        m_scrim->setProperty("look", "drawerScrim");
        m_scrim->hide();
        connect(m_scrim, &QPushButton::clicked, this, [this] { setDrawerOpen(false); });
    }
    return m_scrim;
}

void WorkingScreenFrame::buildAppBar(QWidget *column)
{
    m_appBar = new QWidget(column);
    m_appBar->setObjectName("screenAppBar");
    m_appBarRow = new QHBoxLayout(m_appBar);
    m_appBarRow->setContentsMargins(0, 0, 0, 0);
    auto *drawer = new GlyphToolButton(m_appBar);
    drawer->setObjectName("screenDrawerButton");
    drawer->setText(QStringLiteral("☰"));
    drawer->setToolTip(QStringLiteral("Menu"));
    // The button works as a toggle: a hidden sidebar opens as the drawer, a shown one closes.
    connect(drawer, &QToolButton::clicked, this, [this] { setDrawerOpen(m_sidebar->isHidden()); });
    m_appBarRow->addWidget(drawer);
    auto *title = new GlyphLabel(m_layout.shortTitle, m_appBar);
    title->setObjectName("screenAppBarTitle");
    title->setProperty("look", "frameTitle");
    m_appBarRow->addWidget(title);
    m_appBarRow->addStretch(1);
    m_column->addWidget(m_appBar);
}

// The row already ends in a stretch, so actions line up at the right in the order they are added.
QToolButton *WorkingScreenFrame::addAppBarAction(
    const QString &glyph, const QString &toolTip, const QString &objectName)
{
    auto *button = new GlyphToolButton(m_appBar);
    button->setObjectName(objectName);
    button->setText(glyph);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    m_appBarRow->addWidget(button);
    return button;
}

// Flips the flag and emits the signal even when the layout isn't collapsible; only showSidebar()
// looks at collapsibleSidebar, so the sidebar then stays. An unchanged value returns early without
// a signal.
void WorkingScreenFrame::setSidebarCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    showSidebar();
    emit sidebarCollapsedChanged(collapsed);
    // Rebuilt once the pressed button's handler has returned, since the button goes too.
    QMetaObject::invokeMethod(
        this, [this] { rebuildHeader(); }, Qt::QueuedConnection);
}

void WorkingScreenFrame::setFullScreen(bool fullScreen)
{
    if (fullScreen == m_fullScreen)
        return;
    m_fullScreen = fullScreen;
    setAttribute(Qt::WA_StyledBackground, fullScreen);
    AppStyleSheet::setState(this, "look", fullScreen ? "fullScreenFrame" : "");
    showSidebar();
    WidgetVisibility::set(m_appBar, !fullScreen && isNarrow());
    if (m_header)
        WidgetVisibility::set(m_header, !fullScreen);
}

void WorkingScreenFrame::setRefreshing(bool refreshing)
{
    // Lifting a veil that was never made must not create one.
    if (!refreshing && !m_veil)
        return;
    QWidget *shown = veil();
    shown->setGeometry(rect());
    shown->setVisible(refreshing);
    if (refreshing)
        shown->raise();
}

bool WorkingScreenFrame::isRefreshing() const
{
    return m_veil && !m_veil->isHidden();
}

void WorkingScreenFrame::endRefreshingLater()
{
    Navigator *nav = Navigator::of(this);
    // Outside a navigator the system clock stands in.
    Clock *clock = nav ? nav->clock() : Clock::system();
    clock->after(kRefreshHoldMs, this, [this] { setRefreshing(false); });
}

void WorkingScreenFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_veil)
        m_veil->setGeometry(rect());
    applyWidth();
    // applyWidth() returns early while the layout stays the same, but an open drawer and its scrim
    // must still follow the new size.
    placeDrawer();
}

// Replaces the header, since its title, organization and toggle are passed only to its
// constructor. Narrow without narrowHeaderShowsOrganization it gets no organization; narrow
// without a title of its own it falls back to headerTitle. On the first call m_header is null and
// the delete does nothing.
void WorkingScreenFrame::rebuildHeader()
{
    delete m_header;
    const bool narrow = isNarrow();
    std::optional<Row> organization;
    if (!narrow || m_layout.narrowHeaderShowsOrganization)
        organization = m_organization;
    const std::optional<QString> title
        = narrow && m_layout.narrowHeaderTitle ? m_layout.narrowHeaderTitle : m_layout.headerTitle;
    std::function<void(bool)> toggle = [this](bool collapsed) { setSidebarCollapsed(collapsed); };
    if (!narrow && !m_layout.wideHeaderToggles)
        toggle = {};
    m_header
        = new GlobalHeader(organization, m_collapsed, toggle, title, m_layout.animateHeader, this);
    // Only the first header slides in; a rebuilt one stands at once.
    m_layout.animateHeader = false;
    WidgetVisibility::set(m_header, !m_fullScreen);
    m_column->insertWidget(1, m_header);
}

bool WorkingScreenFrame::narrowHeaderDiffers() const
{
    return m_layout.narrowHeaderTitle.has_value() || !m_layout.narrowHeaderShowsOrganization;
}

// The narrow layout always hides the sidebar here, so this call also closes an open drawer.
void WorkingScreenFrame::showSidebar()
{
    const bool wide = !isNarrow();
    if (m_scrim)
        m_scrim->hide();
    WidgetVisibility::set(
        m_sidebar, wide && !m_fullScreen && !(m_layout.collapsibleSidebar && m_collapsed));
}

// The narrow layout's drawer lies over the page instead of squeezing it.
void WorkingScreenFrame::setDrawerOpen(bool open)
{
    // Closing doesn't create a scrim that was never needed.
    if (open || m_scrim)
        scrim()->setVisible(open);
    m_sidebar->setVisible(open);
    placeDrawer();
}

void WorkingScreenFrame::placeDrawer()
{
    auto *row = static_cast<QHBoxLayout *>(layout());
    if (!isNarrow()) {
        if (row->indexOf(m_sidebar) < 0)
            row->insertWidget(0, m_sidebar);
        return;
    }
    // The sidebar leaves the row but remains a child of the frame, so it can float over the page.
    // Raising the scrim first and the sidebar second keeps the drawer clickable above it.
    row->removeWidget(m_sidebar);
    if (m_scrim) {
        m_scrim->setGeometry(rect());
        m_scrim->raise();
    }
    m_sidebar->setGeometry(0, 0, m_sidebar->width(), height());
    m_sidebar->raise();
}

// Works only when the layout changes: with wideFrom at 900, going from 950 to 900 does nothing,
// while 899 switches to narrow. m_wide must be set before the calls below, which read it through
// isNarrow(). The header is rebuilt the first time, and later only if its narrow form differs.
void WorkingScreenFrame::applyWidth()
{
    const bool wide = !m_layout.narrowLayout || Navigator::openingWidth(this) >= m_layout.wideFrom;
    if (m_wide == wide)
        return;
    const bool first = !m_wide.has_value();
    m_wide = wide;
    // Only a change of layout folds the drawer away, not every resize within one.
    showSidebar();
    placeDrawer();
    WidgetVisibility::set(m_appBar, !wide && !m_fullScreen);
    const int margin = wide ? m_layout.wideMargin : 24;
    m_column->setContentsMargins(margin, margin, margin, margin);
    if (first || narrowHeaderDiffers())
        rebuildHeader();
}

} // namespace torvane
