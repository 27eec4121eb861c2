/*
 * Lays out a master page as a sidebar beside a column of app bar, header and tabs, and chooses by
 * width whether the sidebar or the app bar shows. The constructor applies the width once and each
 * resize applies it again. Pressing the header's sidebar button stores the flag and replaces the
 * whole header. The veil lies outside the layouts, so its geometry is set by hand when refreshing
 * is switched and on each resize.
 */
#include "ui/masters/inventory_master_frame.h"

#include "core/clock.h"
#include "ui/foundation/navigator.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/navigation/global_header.h"
#include "ui/navigation/window_global_sidebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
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
    // The object name selector keeps the dark background off the chip and its children, which a
    // bare rule would reach too. An alpha of 77 out of 255 is about 30 percent black.
    veil->setStyleSheet("#refreshingOverlay { background: rgba(0, 0, 0, 77); }");
    auto *center = new QVBoxLayout(veil);
    auto *chip = new QWidget(veil);
    chip->setObjectName("refreshingChip");
    chip->setAttribute(Qt::WA_StyledBackground);
    chip->setStyleSheet("#refreshingChip { background: white; border-radius: 12px; }");
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(16, 10, 16, 10);
    auto *ring = new QProgressBar(chip);
    // A range from 0 to 0 puts the bar into Qt's busy mode, which shows activity without a value.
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

InventoryMasterFrame::InventoryMasterFrame(const Row &organization, const QString &headerTitle,
    const QString &shortTitle, const Tab &first, const Tab &second, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_headerTitle(headerTitle)
{
    setObjectName("inventoryMasterFrame");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // This frame's sidebar never collapses; its toggle does nothing.
    m_sidebar = new WindowGlobalSidebar(
        organization, false, [](bool) {}, 0, this);
    m_sidebar->setFixedWidth(290);
    row->addWidget(m_sidebar);

    auto *body = new QWidget(this);
    m_column = new QVBoxLayout(body);
    m_column->setSpacing(16);
    row->addWidget(body, 1);

    m_appBar = new QWidget(body);
    m_appBar->setObjectName("masterAppBar");
    auto *bar = new QHBoxLayout(m_appBar);
    bar->setContentsMargins(0, 0, 0, 0);
    // Narrow windows keep the sidebar folded away; this button lays it out again.
    auto *drawer = new QToolButton(m_appBar);
    drawer->setObjectName("masterDrawerButton");
    drawer->setText(QStringLiteral("☰"));
    // This choice lasts until the next resize, when applyWidth sets the sidebar by width again.
    connect(drawer, &QToolButton::clicked, this,
        [this] { m_sidebar->setVisible(m_sidebar->isHidden()); });
    bar->addWidget(drawer);
    auto *title = new QLabel(shortTitle, m_appBar);
    title->setObjectName("masterAppBarTitle");
    title->setStyleSheet("font-size: 18px; font-weight: 600;");
    bar->addWidget(title);
    m_column->addWidget(m_appBar);

    m_tabs = new MasterTabPages({{first.label, {}, first.page, first.label, first.icon},
                                    {second.label, {}, second.page, second.label, second.icon}},
        body);
    m_column->addWidget(m_tabs, 1);
    connect(m_tabs, &MasterTabPages::currentChanged, this, &InventoryMasterFrame::currentChanged);

    // The veil must exist before the first resize event, which uses it unchecked. The header comes
    // after the tabs because rebuildHeader inserts it in front of them.
    m_veil = refreshingVeil(this);
    rebuildHeader();
    applyWidth();
}

int InventoryMasterFrame::currentIndex() const
{
    return m_tabs->currentIndex();
}

void InventoryMasterFrame::setCurrentIndex(int index)
{
    m_tabs->setCurrentIndex(index);
}

QTabBar *InventoryMasterFrame::tabBar() const
{
    return m_tabs->tabBar();
}

void InventoryMasterFrame::setRefreshing(bool refreshing)
{
    // The frame may have any size by now, so the veil is fitted before it shows.
    m_veil->setGeometry(rect());
    m_veil->setVisible(refreshing);
    if (refreshing)
        m_veil->raise();
}

bool InventoryMasterFrame::isRefreshing() const
{
    // isHidden reads the veil's own flag, so the answer holds even while the frame is off screen,
    // where isVisible would be false.
    return !m_veil->isHidden();
}

void InventoryMasterFrame::endRefreshingLater()
{
    // A frame outside a navigator falls back to the system clock.
    Navigator *nav = Navigator::of(this);
    Clock *clock = nav ? nav->clock() : Clock::system();
    clock->after(kRefreshHoldMs, this, [this] { setRefreshing(false); });
}

void InventoryMasterFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_veil->setGeometry(rect());
    applyWidth();
}

void InventoryMasterFrame::rebuildHeader()
{
    // Deleting the old header also takes it out of the column. On the first call the pointer is
    // null and the delete does nothing.
    delete m_header;
    m_header = new GlobalHeader(
        m_organization, m_collapsed,
        [this](bool collapsed) {
            m_collapsed = collapsed;
            // Rebuilt once the pressed button's handler has returned, since the button goes too.
            QMetaObject::invokeMethod(
                this, [this] { rebuildHeader(); }, Qt::QueuedConnection);
        },
        m_headerTitle, false, this);
    // Slot 1 lies between the app bar at 0 and the tabs, which move on to 2. The app bar keeps its
    // slot even when hidden, so the index holds at either width.
    m_column->insertWidget(1, m_header);
}

void InventoryMasterFrame::applyWidth()
{
    // At 900 px the sidebar shows and the column has no margins; at 899 px the app bar replaces it
    // and the margins are 24 px on each side.
    const bool wide = width() >= kWideFrom;
    m_sidebar->setVisible(wide);
    m_appBar->setVisible(!wide);
    m_column->setContentsMargins(wide ? 0 : 24, wide ? 0 : 24, wide ? 0 : 24, wide ? 0 : 24);
}

} // namespace torvane
