/*
 * Shows the analysis of one account: a header, a tab bar over four pages of figures, and an
 * insights section below. The constructor builds the widgets, draws them in the current look and
 * starts the load, which runs away from the UI thread and leaves its result in m_figures.
 * showFigures then feeds the insights section and, unless m_loading is set, the page in view,
 * while showTab fills another page when it is first opened. m_tabBuilt remembers which pages hold
 * the current figures. A change between light and dark goes through showFigures again.
 */
#include "ui/analytics/account_analysis.h"

#include "ui/analytics/account_insights_section.h"
#include "ui/analytics/account_monthly_tab.h"
#include "ui/analytics/account_overview_tab.h"
#include "ui/analytics/account_trends_tab.h"
#include "ui/analytics/account_voucher_tab.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/entrance_effect.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/type_scale.h"
#include "ui/foundation/while_shown.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPixmap>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimeLine>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace torvane {

namespace {

// The analytics mark of the header, swinging from 0 to 36 degrees every 3 seconds while it is on
// screen. Each whole degree is drawn once and then only copied, and the swing wakes only when the
// next degree is due: a turned picture at every frame of the animation timer kept the painter's
// helper threads and the event loop busy for as long as the screen stayed open.
class SwingingGlyph : public QWidget
{
public:
    // The last angle, counted in whole degrees; with 0 included that makes 37 pictures.
    static constexpr int kDegrees = 36;
    static constexpr int kSwingMs = 3000;

    explicit SwingingGlyph(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedSize(48, 48);
        auto *swing = new QTimeLine(kSwingMs, this);
        swing->setEasingCurve(QEasingCurve::Linear);
        swing->setFrameRange(0, kDegrees);
        // 3000 / 36 is 83 in whole milliseconds, about one wake for each degree.
        swing->setUpdateInterval(kSwingMs / kDegrees);
        // 0 repeats without end; each round starts again at 0 degrees instead of swinging back.
        swing->setLoopCount(0);
        connect(swing, &QTimeLine::frameChanged, this, [this](int frame) {
            // The value becomes an index into frames(), so it has to stay within 0 to 36.
            const int degree = std::clamp(frame, 0, kDegrees);
            if (degree == m_degree)
                return;
            m_degree = degree;
            update();
        });
        swing->start();
        WhileShown::run(swing, this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, frames().at(m_degree));
    }

private:
    const QList<QPixmap> &frames()
    {
        const qreal ratio = devicePixelRatioF();
        // The pictures are made for one pixel ratio: the first paint fills the list, and moving to
        // a screen with another ratio makes all of it anew.
        if (m_frames.isEmpty() || m_frames.first().devicePixelRatio() != ratio) {
            m_frames.clear();
            const QPixmap mark = this->mark(ratio);
            for (int degree = 0; degree <= kDegrees; ++degree)
                m_frames.append(frame(mark, degree, ratio));
        }
        return m_frames;
    }

    QPixmap frame(const QPixmap &mark, int degree, qreal ratio) const
    {
        // At ratio 1.5 the 48 x 48 widget gets 72 x 72 device pixels, while the painter goes on
        // counting in 48 x 48 units.
        QPixmap out(size() * ratio);
        out.setDevicePixelRatio(ratio);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 40));
        // Drawn before the painter is turned, so the tile stays upright and just the mark swings.
        painter.drawRoundedRect(rect(), 12, 12);
        // With the origin at the middle, (24, 24), the mark's rectangle from -20 to 20 turns about
        // its own centre.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(degree);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The source rectangle counts device pixels, 80 x 80 at ratio 2; the target counts widget
        // units, so the mark comes out 40 x 40 whatever the ratio.
        painter.drawPixmap(QRectF(-20, -20, 40, 40), mark, QRectF(mark.rect()));
        return out;
    }

    // Shaping an emoji costs more than the rest of the screen's drawing: it is laid out once.
    QPixmap mark(qreal ratio) const
    {
        QPixmap out(QSize(40, 40) * ratio);
        out.setDevicePixelRatio(ratio);
        out.fill(Qt::transparent);
        QPainter text(&out);
        QFont font = this->font();
        // A picture of a fixed size, so the scale's size unscaled.
        font.setPixelSize(TypeScale::basePixels(TypeScale::Size::Headline));
        text.setFont(font);
        text.setPen(AppTheme::color(AppTheme::Role::OnFill, this));
        text.drawText(QRectF(0, 0, 40, 40), Qt::AlignCenter, QStringLiteral("📊"));
        return out;
    }

    int m_degree = 0;
    // One picture per degree, the index being the degree; empty until the first paint.
    QList<QPixmap> m_frames;
};

// A small pill with a dot and a word in one colour; it responds to nothing.
QLabel *chip(const QString &text, const QString &objectName, AppTheme::Role hue)
{
    QLabel *pill = AnalysisStyle::lookLabel(QStringLiteral("● ") + text, objectName, "toneChip");
    AnalysisStyle::chip(pill, hue);
    return pill;
}

} // namespace

AccountAnalysis::AccountAnalysis(
    const Row &organization, const QString &accountName, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_accountName(accountName)
{
    setObjectName("accountAnalysis");
    // A QWidget subclass does not paint a style sheet's background without this.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "analysisScreen");
    // buildBody runs here and sets m_tabBar, m_dashboard, m_tabs and m_insights, which applyLook
    // and loadAnalysisData below rely on.
    m_frame = new WorkingScreenFrame(
        organization, {.shortTitle = accountName, .wideMargin = 24}, buildBody(), this);
    QWidget *bar = m_frame->appBar();
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setMinimumHeight(52);
    bar->layout()->setContentsMargins(12, 6, 12, 6);
    bar->setProperty("look", "analysisAppBar");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    applyLook();
    loadAnalysisData();
}

void AccountAnalysis::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("AccountAnalysis"), [](const DestinationArgs &args) {
            return new AccountAnalysis(args.organization, args.accountName);
        });
}

QWidget *AccountAnalysis::buildBody()
{
    m_body = new QWidget;
    m_body->setObjectName("analysisBody");
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // Outside the scroll area, so the header stays in place while the sections move.
    column->addWidget(headerCard());
    auto *scroll = new QScrollArea;
    scroll->setObjectName("analysisScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setObjectName("analysisContent");
    auto *sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 8, 16);
    sections->setSpacing(20);
    // controlPanel has to come before dashboard, which connects to the m_tabBar it creates.
    sections->addWidget(controlPanel());
    sections->addWidget(dashboard());
    m_insights = new AccountInsightsSection;
    sections->addWidget(m_insights);
    sections->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    startEntryAnimation(scroll);
    return m_body;
}

QWidget *AccountAnalysis::headerCard()
{
    auto *card = new QFrame;
    card->setObjectName("analysisHeader");
    card->setProperty("look", "analysisHero");
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(24, 20, 24, 20);
    row->setSpacing(16);
    row->addWidget(new SwingingGlyph);
    auto *titles = new QVBoxLayout;
    titles->addWidget(AnalysisStyle::lookLabel("LEDGER ANALYTICS", "analysisKicker", "heroKicker"));
    titles->addWidget(AnalysisStyle::lookLabel(m_accountName, "analysisAccountName", "heroTitle"));
    row->addLayout(titles, 1);
    QLabel *live = AnalysisStyle::markup(QStringLiteral("<span style='color:%1'>●</span> LIVE")
                                             .arg(AppTheme::css(AppTheme::Role::Positive, true)),
        "analysisLiveBadge");
    live->setProperty("look", "heroBadge");
    row->addWidget(live);
    return card;
}

QWidget *AccountAnalysis::controlPanel()
{
    auto *panel = new QFrame;
    panel->setObjectName("analysisControls");
    panel->setProperty("look", "analysisPanel");
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 16, 20, 16);
    auto *top = new QHBoxLayout;
    top->addWidget(AnalysisStyle::lookLabel("🎛", {}, "analysisTile"));
    top->addWidget(AnalysisStyle::lookLabel("Analytics", "analysisControlsTitle", "analysisTitle"));
    top->addStretch(1);
    top->addWidget(chip("Live", "analysisLiveChip", AnalysisStyle::green()));
    top->addWidget(chip("Rule-based", "analysisRulesChip", AnalysisStyle::blue()));
    column->addLayout(top);
    m_tabBar = new QTabBar;
    m_tabBar->setObjectName("analysisTabs");
    m_tabBar->setProperty("look", "analysisTabs");
    m_tabBar->setExpanding(true);
    m_tabBar->setDrawBase(false);
    // The order must match the pages added in dashboard(): the bar's index is used there as the
    // page's index.
    for (const auto &[glyph, name] :
        {std::pair {"📊", "Overview"}, {"📅", "Monthly"}, {"🥧", "Vouchers"}, {"📈", "Trends"}})
        m_tabBar->addTab(masterGlyphIcon(glyph, AppTheme::Role::MutedText), name);
    column->addWidget(m_tabBar);
    return panel;
}

QWidget *AccountAnalysis::dashboard()
{
    m_dashboard = new QStackedWidget;
    m_dashboard->setObjectName("analysisDashboard");
    // One height for both pages, so replacing the loading view by the tabs does not shift the
    // insights below.
    m_dashboard->setFixedHeight(400);
    // Page 0 is the loading view and page 1 the tabs; loadAnalysisData switches by these numbers.
    m_dashboard->addWidget(loadingView());
    m_tabs = new QStackedWidget;
    m_tabs->setObjectName("analysisTabPages");
    m_overview = new AccountOverviewTab([this] { openStatement(); });
    m_monthly = new AccountMonthlyTab;
    m_vouchers = new AccountVoucherTab;
    m_trends = new AccountTrendsTab;
    for (QWidget *tab : {static_cast<QWidget *>(m_overview), static_cast<QWidget *>(m_monthly),
             static_cast<QWidget *>(m_vouchers), static_cast<QWidget *>(m_trends)})
        m_tabs->addWidget(tab);
    // Sized before the connection is made, since showTab reads the flag at the page's index.
    m_tabBuilt = QList<bool>(m_tabs->count(), false);
    // Connected after the bar has its tabs: adding the first one emits currentChanged, at a time
    // when m_tabs did not exist yet.
    connect(m_tabBar, &QTabBar::currentChanged, this, &AccountAnalysis::showTab);
    m_dashboard->addWidget(m_tabs);
    return m_dashboard;
}

QWidget *AccountAnalysis::loadingView()
{
    auto *view = new QWidget;
    view->setObjectName("analysisLoading");
    auto *column = new QVBoxLayout(view);
    column->addStretch(1);
    auto *ring = new QProgressBar;
    ring->setRange(0, 0);
    ring->setTextVisible(false);
    ring->setFixedSize(80, 12);
    column->addWidget(ring, 0, Qt::AlignHCenter);
    column->addWidget(AnalysisStyle::lookLabel(
                          "Analyzing Account Data...", "analysisLoadingTitle", "analysisTitle"),
        0, Qt::AlignHCenter);
    column->addWidget(
        AnalysisStyle::lookLabel("Processing transactions and generating insights", {}, "muted"), 0,
        Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

void AccountAnalysis::loadAnalysisData()
{
    // While this is set showTab still changes pages but leaves them unfilled.
    m_loading = true;
    m_dashboard->setCurrentIndex(0);
    // Copies for the worker, which then touches no member of a widget that belongs to the UI
    // thread.
    const Row organization = m_organization;
    const QString name = m_accountName;
    runAsync(
        this,
        [organization, name] {
            AccountAnalysisFigures::dataPathOf(organization);
            return AccountAnalysisFigures::load(name);
        },
        [this](const AsyncResult<AccountAnalysisFigures> &result) {
            // On an error m_figures keeps what it held, and the tabs are drawn from that once the
            // message is raised.
            if (result.ok())
                m_figures = result.value();
            else
                MessageComponent::error(this, "Error loading analysis: " + result.error());
            // Cleared before showFigures, which would otherwise return before it fills a tab.
            m_loading = false;
            showFigures();
            m_dashboard->setCurrentIndex(1);
            emit loaded();
        });
}

void AccountAnalysis::showFigures()
{
    const bool dark = AppTheme::isDark(this);
    m_insights->setFigures(m_figures, dark);
    if (m_loading)
        return; // the tabs are drawn once there is something loaded
    // Each tab is a page of cards and charts: only the one in view is built now.
    m_tabBuilt.fill(false);
    // The other pages keep their old drawing until showTab opens them: after a look change on
    // Overview, Monthly is refilled when its tab is clicked.
    showTab(m_tabs->currentIndex());
}

void AccountAnalysis::showTab(int index)
{
    // An index without a page, such as -1 from an empty bar, gives null and ends here before the
    // flag list is read.
    auto *tab = qobject_cast<AnalysisTabPage *>(m_tabs->widget(index));
    if (!tab)
        return;
    if (!m_loading && !m_tabBuilt.at(index)) {
        m_tabBuilt[index] = true;
        tab->setFigures(m_figures);
    }
    m_tabs->setCurrentIndex(index);
}

void AccountAnalysis::applyLook()
{
    const bool dark = AppTheme::isDark(this);
    // Noted so that changeEvent can tell a real change of look from other palette events.
    m_dark = dark;
    // The tiles and edges take their hues from the data, drawn in the look in force.
    showFigures();
}

void AccountAnalysis::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || m_restylePending)
        return;
    // Every widget hears of a new look, and its own style sheet makes more of these events;
    // the screen redraws itself once, and only when light and dark have changed places.
    m_restylePending = true;
    // Queued, so it runs after the burst of events now being delivered; with the screen as context
    // it is dropped if the screen is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_restylePending = false;
            if (AppTheme::isDark(this) != m_dark)
                applyLook();
        },
        Qt::QueuedConnection);
}

void AccountAnalysis::startEntryAnimation(QWidget *content)
{
    // One picture of the content fades and slides in: nothing is laid out again on the way.
    auto *entrance = new EntranceEffect(content);
    // Set before the first paint, so the content does not flash up whole; the fade names no start
    // value and takes this 0.
    entrance->setOpacity(0);
    content->setGraphicsEffect(entrance);
    auto *group = new QParallelAnimationGroup(this);
    auto *fadeIn = new QPropertyAnimation(entrance, "opacity");
    fadeIn->setDuration(1200);
    fadeIn->setEndValue(1.0);
    fadeIn->setEasingCurve(QEasingCurve::OutCubic);
    group->addAnimation(fadeIn);
    // Slides up from 30% of the page's height below, overshooting a little before it settles.
    auto *slide = new QVariantAnimation;
    slide->setDuration(800);
    slide->setStartValue(0.3);
    slide->setEndValue(0.0);
    slide->setEasingCurve(QEasingCurve::OutBack);
    connect(
        slide, &QVariantAnimation::valueChanged, entrance, [this, entrance](const QVariant &share) {
            // With a height of 1000 the drop starts at 300. OutBack runs past its end value, so
            // the share dips below 0 and the max holds the drop at 0.
            entrance->setDrop(std::max(0.0, share.toDouble() * height()));
        });
    group->addAnimation(slide);
    // The effect is dropped once the page is in, so drawing the charts costs nothing more.
    connect(group, &QAbstractAnimation::finished, content,
        [content] { content->setGraphicsEffect(nullptr); });
    // The fade lasts longest, so finished comes after 1200 ms; stopping then deletes the group and
    // the two animations it owns.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void AccountAnalysis::openStatement()
{
    DestinationArgs args;
    args.organization = m_organization;
    args.accountName = m_accountName;
    // Without a navigator above this screen nothing is opened.
    if (Navigator *navigator = Navigator::of(this)) {
        navigator->push(DestinationRegistry::build(
            QStringLiteral("WindowAccountLedgerScreen"), QStringLiteral("Account Ledger"), args));
    }
}

} // namespace torvane
