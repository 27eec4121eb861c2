#include "app/application_context.h"
#include "app/screen_catalog.h"
#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "core/app_info.h"
#include "core/clock.h"
#include "core/context_slot.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/app_font.h"
#include "ui/foundation/app_style.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

// Opens each screen of the catalogue offscreen over the bench books, each screen in a fresh
// process of its own: the time from the screen's construction until its background loads have
// landed, the frame after them has been drawn and the event loop has nothing more to do, at its
// first opening in the process (first_ms) and at a later one (warm_ms), with the process's peak
// memory (peak_MiB, which counts the pages of the books file the store maps, shared with the
// system's file cache) and its own memory with the screen open (anon_MiB), and the processor time
// the open screen takes in one second from 2 s after its warm opening began (idle_cpu_ms: an
// animation or a timer that keeps the screen working while nothing changes, once the entrance
// animations are over). The books are those ledger_bench keeps: run it once with
// TORVANE_BENCH_STORE=<file> (TORVANE_BENCH_VOUCHERS for another size), then this program with the
// same variable. Goals on 100,000 vouchers, first opening included: 100 ms a screen, 300 ms for the
// heaviest reports (balance sheet, profit and loss, GST returns, analytics); 1.5 times that on
// 1,000,000; 150 MiB of a process's own memory. A screen named "<Screen>.list" is opened on its
// second tab, its list, as a user reaches it: the same goals.
namespace {

using namespace torvane;

constexpr const char *kBenchEmail = "bench@example.test";
constexpr const char *kBenchPassword = "long-bench-password-1";
// After the last background result, this long without any keeps the screen counted as ready.
constexpr qint64 kQuietMs = 300;
constexpr qint64 kGiveUpMs = 30'000;
constexpr qint64 kIdleFromMs = 2000;
constexpr qint64 kIdleMs = 1000;

const Row kOrganization {{"organizationId", "KBZ-BENCH"}, {"organizationName", "Bench Traders"},
    {"companyName", "Bench Traders"}, {"dataPath", QString()}};

// Notes when a background job hands its result to the UI thread (runAsync's queued call, a
// future's call-out) or a screen queues work of its own, so the loop below knows when the last
// one landed. An animation that starts queues a call to Qt's animation timer: that is no
// result, and the loop no more waits for its frames than for any other timer.
class LandingWatch : public QObject
{
public:
    bool landed = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FutureCallOut
            || (event->type() == QEvent::MetaCall && !animationTimer(watched)))
            landed = true;
        return QObject::eventFilter(watched, event);
    }

private:
    static bool animationTimer(const QObject *watched)
    {
        const char *name = watched->metaObject()->className();
        return qstrcmp(name, "QAnimationTimer") == 0 || qstrcmp(name, "QUnifiedTimer") == 0;
    }
};

double cpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

// One opening: its wall milliseconds until ready, and the processor time all the process's
// threads spent meanwhile (what a loaded machine does not stretch).
struct Opening
{
    qint64 wallMs;
    double cpuMs;
    long anonKib = 0;
};

// Runs the event loop until no background job is running and no result has landed for
// kQuietMs; returns the milliseconds from `clock`'s start to the end of the pass that followed
// the last result (that pass draws what the result changed), and the process's processor time
// (cpuMs) then.
Opening settle(const QElapsedTimer &clock, LandingWatch &watch)
{
    QAbstractEventDispatcher *loop = QCoreApplication::eventDispatcher();
    qint64 ready = clock.elapsed();
    double cpu = cpuMs();
    bool flush = true; // the first frame
    qint64 quietSince = ready;
    while (clock.elapsed() < kGiveUpMs) {
        watch.landed = false;
        loop->processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
        const bool busy = runAsyncJobsInFlight() > 0;
        const qint64 now = clock.elapsed();
        if (flush || watch.landed) {
            ready = now;
            cpu = cpuMs();
        }
        flush = watch.landed;
        if (busy || watch.landed || flush) {
            quietSince = now;
            if (busy && !watch.landed)
                QThread::usleep(200);
            continue;
        }
        if (now - quietSince >= kQuietMs)
            break;
        QThread::msleep(1);
    }
    return {ready, cpu};
}

// What a running program has drawn before a screen opens, under the application's sheet: its
// home screen's frame (the header and the sidebar every working screen shares) around text in the
// theme's fonts (the rupee sign and an emoji among them), a field, a button and a table.
QWidget *runningProgramPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("Torvane ₹1,25,000.00 📊 ✅")));
    column->addWidget(new QLineEdit(QStringLiteral("Cash")));
    column->addWidget(new QPushButton(QStringLiteral("Save")));
    auto *table = new QTableWidget(3, 3);
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Opening")));
    column->addWidget(table);
    WorkingScreenFrame::Layout home;
    home.headerTitle = QStringLiteral("Dud - Dashboard Screen");
    home.shortTitle = QStringLiteral("Dashboard");
    home.narrowHeaderTitle = QString();
    home.collapsibleSidebar = true;
    return new WorkingScreenFrame(kOrganization, home, page);
}

// In an event loop that sleeps until it has something to do, as the program's own does: a loop
// that polled would itself be what the idle figure counts.
void runEventsUntil(const QElapsedTimer &clock, qint64 ms)
{
    const qint64 left = ms - clock.elapsed();
    if (left <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(left, &loop, &QEventLoop::quit);
    loop.exec();
}

// The processor time the event loop takes over kIdleMs with the screen open, from kIdleFromMs
// after `clock` started with the opening.
double idleCpuMs(const QElapsedTimer &clock)
{
    runEventsUntil(clock, kIdleFromMs);
    const double start = cpuMs();
    runEventsUntil(clock, kIdleFromMs + kIdleMs);
    return cpuMs() - start;
}

// The process's own memory: what it holds beyond mapped files, in KiB.
long anonymousKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').first().toLong();
    return 0;
}

// "<Screen>.list": the screen, turned to its list tab as soon as it is up.
constexpr QLatin1StringView kListTab(".list");

Opening openOnce(
    Navigator &navigator, const QString &name, LandingWatch &watch, double *idle = nullptr)
{
    const bool list = name.endsWith(kListTab);
    const QString screen = list ? name.chopped(kListTab.size()) : name;
    DestinationArgs args;
    args.organization = kOrganization;
    args.organizationId = kOrganization.value("organizationId").toString();
    args.accountName = QStringLiteral("Cash");
    QElapsedTimer clock;
    const double cpuStart = cpuMs();
    clock.start();
    QWidget *page = DestinationRegistry::build(screen, screen, args);
    navigator.push(page);
    if (list)
        if (auto *tabs = page->findChild<CentralizedTabBarView *>())
            tabs->setCurrentIndex(1);
    const Opening ready = settle(clock, watch);
    const long anonKib = anonymousKib();
    if (idle)
        *idle = idleCpuMs(clock);
    navigator.popUntil([](QWidget *) { return false; });
    QElapsedTimer drain;
    drain.start();
    settle(drain, watch);
    return {ready.wallMs, ready.cpuMs - cpuStart, anonKib};
}

// One screen in this process: prints "first_ms warm_ms peak_kib first_cpu_ms warm_cpu_ms
// idle_cpu_ms anon_kib".
int openScreen(int argc, char **argv, const QString &name, const QString &store)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, (home.path() + "/" + variable).toUtf8());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QApplication app(argc, argv);
    AppInfo::applyTo(app);
    // The running program's style, under its sheet.
    QApplication::setStyle(new AppStyle);
    AppFont::apply(app);
    {
        ApplicationContext context;
        auto backend
            = std::make_shared<cloud::LocalBackend>(store, cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        SupabaseService::signInWithEmail(kBenchEmail, kBenchPassword);
        AppState::organization()->setOrganization(kOrganization, std::nullopt);
        ScreenCatalog::registerAll();
        // The running program's look: its one sheet, which every new widget is polished against.
        AppStyleSheet::apply(false);
        LandingWatch watch;
        app.installEventFilter(&watch);
        QWidget window;
        window.resize(1440, 900);
        AppStyleSheet::setWindow(&window);
        auto *navigator = new Navigator(Clock::system(), &window);
        navigator->setGeometry(0, 0, 1440, 900);
        Navigator::setRoot(navigator);
        navigator->push(runningProgramPage());
        window.show();
        QElapsedTimer start;
        start.start();
        settle(start, watch);
        const Opening first = openOnce(*navigator, name, watch);
        double idle = 0;
        const Opening warm = openOnce(*navigator, name, watch, &idle);
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%lld %lld %ld %.1f %.1f %.1f %ld\n", static_cast<long long>(first.wallMs),
            static_cast<long long>(warm.wallMs), usage.ru_maxrss, first.cpuMs, warm.cpuMs, idle,
            std::max(first.anonKib, warm.anonKib));
        std::fflush(stdout);
        Navigator::setRoot(nullptr);
        QThreadPool::globalInstance()->waitForDone();
        SupabaseService::installClient(nullptr);
    }
    return 0;
}

QStringList registeredNames()
{
    return ContextSlot<DestinationRegistry::Map>::get().builders.keys();
}

// The catalogue's screens: what it registers beyond the navigation shell's own.
QStringList catalogue(int argc, char **argv)
{
    QApplication app(argc, argv);
    ApplicationContext context;
    const QStringList shell = registeredNames();
    ScreenCatalog::registerAll();
    QStringList screens;
    for (const QString &name : registeredNames())
        if (!shell.contains(name))
            screens.append(name);
    return screens;
}

void openInFreshProcess(benchmark::State &state, const QString &program, const QString &name)
{
    const QString store = qEnvironmentVariable("TORVANE_BENCH_STORE");
    if (store.isEmpty() || !QFile::exists(store)) {
        state.SkipWithError("no books: run ledger_bench with TORVANE_BENCH_STORE=<file> first");
        return;
    }
    double first = 0, warm = 0, peak = 0, firstCpu = 0, warmCpu = 0, idleCpu = 0, anon = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(program, {QStringLiteral("--open"), name});
        if (!child.waitForFinished(120'000) || child.exitCode() != 0) {
            state.SkipWithError("the screen's process failed");
            return;
        }
        const QList<QByteArray> figures
            = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        if (figures.size() != 7) {
            state.SkipWithError("the screen's process printed no figures");
            return;
        }
        first = figures[0].toDouble();
        warm = figures[1].toDouble();
        peak = figures[2].toDouble() / 1024;
        firstCpu = figures[3].toDouble();
        warmCpu = figures[4].toDouble();
        idleCpu = figures[5].toDouble();
        anon = figures[6].toDouble() / 1024;
        state.SetIterationTime(first / 1000);
    }
    state.counters["first_ms"] = first;
    state.counters["warm_ms"] = warm;
    state.counters["first_cpu_ms"] = firstCpu;
    state.counters["warm_cpu_ms"] = warmCpu;
    state.counters["idle_cpu_ms"] = idleCpu;
    state.counters["peak_MiB"] = peak;
    state.counters["anon_MiB"] = anon;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--open") == 0)
            return openScreen(1, argv, QString::fromUtf8(argv[i + 1]),
                qEnvironmentVariable("TORVANE_BENCH_STORE"));
    const QString program = QString::fromLocal8Bit(argv[0]);
    QStringList names = catalogue(1, argv);
    for (const char *listed : {"WindowSalesManagement", "WindowPurchaseManagement",
             "WindowReceiptManagement", "WindowPaymentManagement", "WindowJournalManagement",
             "ContraManagement", "WindowTransportManagement", "WindowUnitsManagement",
             "WindowBrokerManagement", "WindowMaterialCenterManagement", "WindowCategoryManagement",
             "WindowGroupAccountManagement", "WindowBillsundryManagement",
             "WindowFinancialYearManagement", "TaxManagement", "WindowGstAccountManagement",
             "WindowAccountManagement", "WindowContractorManagement", "WindowLoanManagment",
             "WindowAssetsManagement"})
        names.append(QLatin1String(listed) + kListTab);
    for (const QString &name : std::as_const(names))
        benchmark::RegisterBenchmark(name.toStdString().c_str(),
            [program, name](benchmark::State &state) { openInFreshProcess(state, program, name); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
