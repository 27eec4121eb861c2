#include "ui/masters/master_frame.h"

#include "core/clock.h"
#include "ui/foundation/navigator.h"
#include "ui/masters/master_tab_pages.h"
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

constexpr int kWideFrom = 900;
constexpr qint64 kRefreshHoldMs = 3000;

QWidget *refreshingVeil(QWidget *parent)
{
    auto *veil = new QWidget(parent);
    veil->setObjectName("refreshingOverlay");
    veil->setAttribute(Qt::WA_StyledBackground);
    veil->setStyleSheet("#refreshingOverlay { background: rgba(0, 0, 0, 77); }");
    auto *center = new QVBoxLayout(veil);
    auto *chip = new QWidget(veil);
    chip->setObjectName("refreshingChip");
    chip->setAttribute(Qt::WA_StyledBackground);
    chip->setStyleSheet("#refreshingChip { background: white; border-radius: 12px; }");
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(16, 10, 16, 10);
    auto *ring = new QProgressBar(chip);
    ring->setRange(0, 0);
    ring->setFixedSize(16, 16);
    ring->setTextVisible(false);
    row->addWidget(ring);
    row->addWidget(new QLabel(QStringLiteral("Refreshing"), chip));
    center->addWidget(chip, 0, Qt::AlignCenter);
    veil->hide();
    return veil;
}

} // namespace

MasterFrame::MasterFrame(const Row &organization, const Layout &layout, const Tab &first,
    const Tab &second, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_layout(layout)
{
    setObjectName("masterFrame");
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
        0, this);
    m_sidebar->setFixedWidth(290);
    m_sidebar->setAutoFillBackground(true); // it lies over the page as the narrow drawer
    row->addWidget(m_sidebar);

    auto *body = new QWidget(this);
    m_column = new QVBoxLayout(body);
    m_column->setSpacing(16);
    row->addWidget(body, 1);

    m_appBar = new QWidget(body);
    m_appBar->setObjectName("masterAppBar");
    m_appBarRow = new QHBoxLayout(m_appBar);
    m_appBarRow->setContentsMargins(0, 0, 0, 0);
    // Narrow windows keep the sidebar folded away; this button lays it out again.
    auto *drawer = new QToolButton(m_appBar);
    drawer->setObjectName("masterDrawerButton");
    drawer->setText(QStringLiteral("☰"));
    connect(drawer, &QToolButton::clicked, this, [this] { setDrawerOpen(m_sidebar->isHidden()); });
    m_appBarRow->addWidget(drawer);
    auto *title = new QLabel(layout.shortTitle, m_appBar);
    title->setObjectName("masterAppBarTitle");
    title->setStyleSheet("font-size: 18px; font-weight: 600;");
    m_appBarRow->addWidget(title);
    m_appBarRow->addStretch(1);
    m_column->addWidget(m_appBar);

    const auto tab = [](const Tab &t) {
        return MasterTabPages::Tab {
            t.label, t.glyph, t.page, t.objectName.isEmpty() ? t.label : t.objectName, t.icon};
    };
    m_tabs = new MasterTabPages({tab(first), tab(second)}, body);
    m_column->addWidget(m_tabs, 1);
    connect(m_tabs, &MasterTabPages::currentChanged, this, &MasterFrame::currentChanged);

    m_veil = refreshingVeil(this);
    m_scrim = new QPushButton(this);
    m_scrim->setObjectName("masterDrawerScrim");
    m_scrim->setFlat(true);
    m_scrim->setFocusPolicy(Qt::NoFocus);
    m_scrim->setStyleSheet("#masterDrawerScrim { background: rgba(0, 0, 0, 90); border: none; }");
    m_scrim->hide();
    connect(m_scrim, &QPushButton::clicked, this, [this] { setDrawerOpen(false); });
    applyWidth();
}

QToolButton *MasterFrame::addAppBarAction(
    const QString &glyph, const QString &toolTip, const QString &objectName)
{
    auto *button = new QToolButton(m_appBar);
    button->setObjectName(objectName);
    button->setText(glyph);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    m_appBarRow->addWidget(button);
    return button;
}

void MasterFrame::setSidebarCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    showSidebar();
    // Rebuilt once the pressed button's handler has returned, since the button goes too.
    QMetaObject::invokeMethod(
        this, [this] { rebuildHeader(); }, Qt::QueuedConnection);
}

int MasterFrame::currentIndex() const
{
    return m_tabs->currentIndex();
}

void MasterFrame::setCurrentIndex(int index)
{
    m_tabs->setCurrentIndex(index);
}

QTabBar *MasterFrame::tabBar() const
{
    return m_tabs->tabBar();
}

void MasterFrame::setRefreshing(bool refreshing)
{
    m_veil->setGeometry(rect());
    m_veil->setVisible(refreshing);
    if (refreshing)
        m_veil->raise();
}

bool MasterFrame::isRefreshing() const
{
    return !m_veil->isHidden();
}

void MasterFrame::endRefreshingLater()
{
    Navigator *nav = Navigator::of(this);
    Clock *clock = nav ? nav->clock() : Clock::system();
    clock->after(kRefreshHoldMs, this, [this] { setRefreshing(false); });
}

void MasterFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_veil->setGeometry(rect());
    applyWidth();
    placeDrawer();
}

void MasterFrame::rebuildHeader()
{
    delete m_header;
    const bool narrow = isNarrow();
    std::optional<Row> organization;
    if (!narrow || m_layout.narrowHeaderShowsOrganization)
        organization = m_organization;
    const QString title
        = narrow ? m_layout.narrowHeaderTitle.value_or(m_layout.headerTitle) : m_layout.headerTitle;
    m_header = new GlobalHeader(
        organization, m_collapsed, [this](bool collapsed) { setSidebarCollapsed(collapsed); },
        title, false, this);
    m_column->insertWidget(1, m_header);
}

bool MasterFrame::narrowHeaderDiffers() const
{
    return m_layout.narrowHeaderTitle.has_value() || !m_layout.narrowHeaderShowsOrganization;
}

void MasterFrame::showSidebar()
{
    const bool wide = !isNarrow();
    m_scrim->hide();
    m_sidebar->setVisible(wide && !(m_layout.collapsibleSidebar && m_collapsed));
}

// The narrow layout's drawer lies over the page instead of squeezing it.
void MasterFrame::setDrawerOpen(bool open)
{
    m_scrim->setVisible(open);
    m_sidebar->setVisible(open);
    placeDrawer();
}

void MasterFrame::placeDrawer()
{
    auto *row = static_cast<QHBoxLayout *>(layout());
    if (!isNarrow()) {
        if (row->indexOf(m_sidebar) < 0)
            row->insertWidget(0, m_sidebar);
        return;
    }
    row->removeWidget(m_sidebar);
    m_scrim->setGeometry(rect());
    m_sidebar->setGeometry(0, 0, m_sidebar->width(), height());
    m_scrim->raise();
    m_sidebar->raise();
}

void MasterFrame::applyWidth()
{
    const bool wide = !m_layout.narrowLayout || width() >= kWideFrom;
    if (m_wide == wide)
        return;
    const bool first = !m_wide.has_value();
    m_wide = wide;
    // Only a change of layout folds the drawer away, not every resize within one.
    showSidebar();
    placeDrawer();
    m_appBar->setVisible(!wide);
    const int margin = wide ? 0 : 24;
    m_column->setContentsMargins(margin, margin, margin, margin);
    if (first || narrowHeaderDiffers())
        rebuildHeader();
}

} // namespace torvane
