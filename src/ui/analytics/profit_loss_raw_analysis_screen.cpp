/*
 * Shows a year's profit and loss as a page of dark cards, behind a loading picture until the
 * figures arrive. The constructor builds a two-page stack, the loading view at index 0 and the
 * scrolled cards at index 1, and loadData() switches between them by those numbers. The load is
 * queued, so it starts once control is back in the event loop; its result goes into m_figures,
 * from which showFigures() builds the cards afresh, and only then is loaded() emitted. The
 * entrance animation runs on its own timers and does not wait for the load.
 */
#include "ui/analytics/profit_loss_raw_analysis_screen.h"

#include "core/clock.h"
#include "services/reports/profit_loss_analytics_service.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/profit_loss_raw_cards.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/entrance_effect.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/type_scale.h"
#include "ui/navigation/destination_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <memory>

namespace torvane {

namespace {

using C = ProfitLossRawCards;

// The loading emblem: a round cyan-to-blue tile with the analytics mark, turned by `angle`.
class TurningEmblem : public QWidget
{
public:
    explicit TurningEmblem(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedSize(80, 80);
    }
    void setAngle(double angle)
    {
        m_angle = angle;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The origin is moved to the middle and the pixmap drawn from (-40, -40), so it turns
        // about its own centre; without the shift it would swing round the widget's top left
        // corner.
        painter.translate(40, 40);
        painter.rotate(m_angle);
        painter.drawPixmap(QPointF(-40, -40), emblem());
    }

private:
    // Shaping the emoji costs more than the turn: the emblem is drawn once and then only turned.
    const QPixmap &emblem()
    {
        const qreal ratio = devicePixelRatioF();
        const QColor from = AppTheme::color(C::cyan());
        // The kept picture serves while the pixel ratio and the cyan stay as they were. A move to
        // a screen with another ratio or a change of that colour makes it be drawn again at the
        // next paint.
        if (!m_emblem.isNull() && m_emblem.devicePixelRatio() == ratio && m_from == from)
            return m_emblem;
        m_from = from;
        // At a ratio of 2 the pixmap holds 160 by 160 pixels; with the ratio set on it, the
        // painter still works in the 80 by 80 units used below.
        m_emblem = QPixmap(QSize(80, 80) * ratio);
        m_emblem.setDevicePixelRatio(ratio);
        m_emblem.fill(Qt::transparent);
        QPainter painter(&m_emblem);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, 80, 80);
        fill.setColorAt(0, from);
        fill.setColorAt(1, AppTheme::color(AppTheme::Role::Link));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(0, 0, 80, 80));
        QFont font = this->font();
        // A picture of a fixed size, so the scale's size unscaled.
        font.setPixelSize(TypeScale::basePixels(TypeScale::Size::Display));
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, 80, 80), Qt::AlignCenter, QStringLiteral("📊"));
        return m_emblem;
    }

    double m_angle = 0;
    QPixmap m_emblem;
    QColor m_from; // the theme's cyan the emblem was drawn in
};

QLabel *pageText(
    const QString &text, const QString &name, AppTheme::Role color, int size, int weight = 400)
{
    return AnalysisStyle::sizedLabel(text, name, color, size, weight);
}

// The page's white faded, for the lines under a title.
QLabel *fadedText(const QString &text, int size)
{
    QLabel *label = pageText(text, {}, AppTheme::Role::OnFill, size);
    label->setProperty("ink", "onFillFaint");
    return label;
}

QDate todayAt(const QWidget *context)
{
    // A widget not yet placed in a navigator has none to ask, and a null clock is then passed to
    // Clock::orSystem().
    const Navigator *navigator = Navigator::of(context);
    return Clock::orSystem(navigator ? navigator->clock() : nullptr)->now().date();
}

} // namespace

ProfitLossRawAnalysisScreen::ProfitLossRawAnalysisScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("profitLossRawAnalysis");
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "executivePage");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget;
    // loadingView() also creates m_rotate, which the load's completion stops, so it must run
    // before any load can end.
    m_stack->addWidget(loadingView());
    auto *scroll = new QScrollArea;
    scroll->setObjectName("rawScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setProperty("look", "executivePage");
    m_main = new QWidget;
    m_main->setObjectName("rawMain");
    m_main->setProperty("look", "executivePage");
    m_parts = new QVBoxLayout(m_main);
    m_parts->setContentsMargins(24, 24, 24, 24);
    m_parts->setSpacing(32);
    scroll->setWidget(m_main);
    m_stack->addWidget(scroll);
    layout->addWidget(m_stack);
    startEntrance();
    // The first load waits for the page to be placed, so today is its navigator's.
    QMetaObject::invokeMethod(this, &ProfitLossRawAnalysisScreen::loadData, Qt::QueuedConnection);
}

void ProfitLossRawAnalysisScreen::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("ProfitLossRawAnalysisScreen"),
        [](const DestinationArgs &) { return new ProfitLossRawAnalysisScreen; });
}

DateRange ProfitLossRawAnalysisScreen::periodEndingOn(const QDate &today)
{
    // The extra day keeps the day a year ago out of the range: for 31 March it starts on 1 April
    // of the year before. From 29 February addYears() falls back to 28 February, so the start is 1
    // March.
    return {today.addYears(-1).addDays(1), today};
}

QWidget *ProfitLossRawAnalysisScreen::loadingView()
{
    auto *view = new QWidget;
    view->setObjectName("rawLoading");
    auto *column = new QVBoxLayout(view);
    column->addStretch(1);
    auto *emblem = new TurningEmblem;
    column->addWidget(emblem, 0, Qt::AlignHCenter);
    column->addWidget(
        pageText("Loading Premium Analytics...", "rawLoadingTitle", C::cyan(), 18, 700), 0,
        Qt::AlignHCenter);
    column->addWidget(
        fadedText("Reading the last twelve months of your books", 13), 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_rotate = new QVariantAnimation(this);
    m_rotate->setStartValue(0.0);
    m_rotate->setEndValue(360.0);
    m_rotate->setDuration(3000);
    // A full turn takes three seconds and 360 degrees looks the same as 0, so the endless loop
    // shows no jump; it runs until the load's completion stops it.
    m_rotate->setLoopCount(-1);
    connect(m_rotate, &QVariantAnimation::valueChanged, emblem,
        [emblem](const QVariant &angle) { emblem->setAngle(angle.toDouble()); });
    m_rotate->start();
    return view;
}

QWidget *ProfitLossRawAnalysisScreen::header()
{
    auto *card = new QFrame;
    card->setObjectName("rawHeader");
    C::applyPanel(card, C::cyan());
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(24, 20, 24, 20);
    row->setSpacing(20);
    QLabel *mark = AnalysisStyle::lookLabel("📈", {}, "executiveMark");
    mark->setFixedSize(80, 80);
    mark->setAlignment(Qt::AlignCenter);
    row->addWidget(mark);
    auto *titles = new QVBoxLayout;
    titles->addWidget(
        pageText("Premium Profit & Loss Analysis", "rawTitle", AppTheme::Role::OnFill, 26, 800));
    titles->addWidget(fadedText("Advanced financial intelligence from your books", 14));
    titles->addWidget(pageText("● LIVE DATA", {}, C::green(), 11, 700), 0, Qt::AlignLeft);
    row->addLayout(titles, 1);
    auto *close = new QPushButton(QStringLiteral("✕"));
    close->setObjectName("rawClose");
    close->setToolTip(QStringLiteral("Close"));
    close->setCursor(Qt::PointingHandCursor);
    close->setFixedSize(40, 40);
    close->setAccessibleName(QStringLiteral("Close"));
    close->setProperty("look", "executiveClose");
    connect(close, &QPushButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
    row->addWidget(close, 0, Qt::AlignTop);
    auto *period = new QVBoxLayout;
    period->addWidget(fadedText("Analysis Period", 14));
    period->addWidget(pageText("Last 12 Months", "rawPeriod", AppTheme::Role::OnFill, 14, 700));
    row->addLayout(period);
    return card;
}

void ProfitLossRawAnalysisScreen::loadData()
{
    m_loading = true;
    m_stack->setCurrentIndex(0);
    // The capture works out the period here, before the work starts, so the work function carries
    // only a date range and touches no widget.
    runAsync(
        this,
        [period = periodEndingOn(todayAt(this))] {
            return ProfitLossAnalyticsService::getAnalytics(period);
        },
        [this](const AsyncResult<ProfitLossAnalytics> &result) {
            // A failed load leaves m_figures as it was, which on the first load is the
            // default-built value; the cards are built from it all the same.
            if (result.ok())
                m_figures = result.value();
            m_loading = false;
            m_rotate->stop();
            showFigures();
            m_stack->setCurrentIndex(1);
            // Emitted last, so a listener finds isLoading() false and the cards in place.
            emit loaded();
        });
}

void ProfitLossRawAnalysisScreen::showFigures()
{
    // The old parts go first, so another call replaces the cards and does not stack a second set
    // below them.
    clearLayout(m_parts);
    // The braced list is evaluated from left to right and builds all eight parts before the first
    // is added; its order is the order on the page.
    for (QWidget *part : {header(), C::executiveSummary(m_figures), C::metricsGrid(m_figures),
             C::revenueFlow(m_figures), C::healthScore(m_figures), C::marginAnalysis(m_figures),
             C::trends(m_figures), C::insights(m_figures)}) {
        AppStyleSheet::polishApart(part);
        m_parts->addWidget(part);
    }
    m_parts->addStretch(1);
}

void ProfitLossRawAnalysisScreen::startEntrance()
{
    // The page fades in from 200 ms and grows to its full size from 600 ms, as the figures
    // arrive; one picture of the page is faded and scaled, so no part is laid out again.
    auto *entrance = new EntranceEffect(m_stack);
    // These starting values count: neither animation sets a start value, so each begins at what
    // the property holds when it starts.
    entrance->setOpacity(0);
    entrance->setScale(0.95);
    // The stack takes ownership of the effect, so setting a null effect later also deletes it.
    m_stack->setGraphicsEffect(entrance);
    auto *fadeIn = new QPropertyAnimation(entrance, "opacity", this);
    fadeIn->setDuration(1500);
    fadeIn->setEndValue(1.0);
    auto *grow = new QPropertyAnimation(entrance, "scale", this);
    grow->setDuration(1200);
    grow->setEndValue(1.0);
    // Once both have ended the page is drawn directly again.
    auto ended = std::make_shared<int>(0);
    // The counter is shared because either could end last: by these times the fade ends at about
    // 1700 ms (200 + 1500) and the growth at about 1800 ms (600 + 1200).
    for (QPropertyAnimation *part : {fadeIn, grow})
        connect(part, &QAbstractAnimation::finished, m_stack, [stack = m_stack, ended] {
            if (++*ended == 2)
                stack->setGraphicsEffect(nullptr);
        });
    QTimer::singleShot(200, fadeIn, [fadeIn] { fadeIn->start(); });
    QTimer::singleShot(600, grow, [grow] { grow->start(); });
}

} // namespace torvane
