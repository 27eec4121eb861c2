#include "ui/dashboard/owner_profile.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "services/organization/owner_profile_service.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

QString textOr(const Row &record, const char *key, const QString &fallback)
{
    const QString text = record.value(QLatin1String(key)).toString().trimmed();
    return text.isEmpty() ? fallback : text;
}

QLabel *styled(const QString &text, const QString &style, const QString &objectName = {})
{
    auto *label = new QLabel(text);
    label->setStyleSheet(style);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

} // namespace

OwnerProfile::OwnerProfile(QString organizationId, QString ownerId, QWidget *parent)
    : QWidget(parent)
    , m_organizationId(std::move(organizationId))
    , m_ownerId(std::move(ownerId))
{
    setObjectName(QStringLiteral("ownerProfile"));
    setAttribute(Qt::WA_StyledBackground);
    // The page keeps its light look in either theme.
    setStyleSheet(QStringLiteral("#ownerProfile, #ownerProfileContent { background: #FAFAFA; }"
                                 " #ownerProfileBack { color: #1A1A1A; font-size: 18px; }"));
    auto *column = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *back = new QPushButton(QStringLiteral("←"), this);
    back->setObjectName(QStringLiteral("ownerProfileBack"));
    back->setToolTip(QStringLiteral("Back"));
    back->setFlat(true);
    connect(back, &QPushButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
    bar->addWidget(back);
    bar->addWidget(styled(QStringLiteral("Owner Profile"),
        QStringLiteral("font-size: 20px; font-weight: 600; color: #1A1A1A;")));
    bar->addStretch(1);
    column->addLayout(bar);

    m_pages = new QStackedWidget(this);
    auto *spinner = new QProgressBar(m_pages);
    spinner->setObjectName(QStringLiteral("ownerProfileLoading"));
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumWidth(200);
    auto *loading = new QWidget(m_pages);
    auto *center = new QVBoxLayout(loading);
    center->addWidget(spinner, 0, Qt::AlignCenter);
    m_pages->addWidget(loading);
    column->addWidget(m_pages, 1);

    // Without a signed-in account there is nobody to look up: the page stays loading.
    if (!SupabaseService::isAuthenticated())
        return;
    const QString organization = m_organizationId;
    const QString owner = m_ownerId;
    runAsync(
        this, [organization, owner] { return OwnerProfileService::find(organization, owner); },
        [this](const AsyncResult<std::optional<Row>> &result) {
            if (!result.ok())
                Console::print(QStringLiteral("Error loading owner data: ") + result.error());
            show(result.valueOr(std::nullopt));
        });
}

void OwnerProfile::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("OwnerProfile"), [](const DestinationArgs &args) {
            return new OwnerProfile(args.organizationId, args.ownerId);
        });
}

void OwnerProfile::show(const std::optional<Row> &record)
{
    m_loading = false;
    if (!record) {
        auto *none = new QWidget(m_pages);
        auto *center = new QVBoxLayout(none);
        center->addStretch(1);
        center->addWidget(
            styled(QStringLiteral("👤⃠"), QStringLiteral("font-size: 64px; color: grey;")), 0,
            Qt::AlignHCenter);
        center->addWidget(styled(QStringLiteral("Owner not found"),
                              QStringLiteral("font-size: 18px; color: grey;"),
                              QStringLiteral("ownerProfileNotFound")),
            0, Qt::AlignHCenter);
        center->addStretch(1);
        m_pages->addWidget(none);
        m_pages->setCurrentWidget(none);
        return;
    }
    const QString name = textOr(*record, "owner_name", {});
    auto *scroll = new QScrollArea(m_pages);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ownerProfileContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);

    auto *header = new QFrame(content);
    header->setObjectName(QStringLiteral("ownerProfileHeader"));
    header->setStyleSheet(
        QStringLiteral("#ownerProfileHeader { background: qlineargradient(x1:0, y1:0, x2:1,"
                       " y2:1, stop:0 #3949AB, stop:1 #283593); }"));
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(20, 20, 20, 30);
    QLabel *initial = styled(name.isEmpty() ? QStringLiteral("U") : name.left(1).toUpper(),
        QStringLiteral("background: white; border-radius: 50px; color: #3949AB; font-size: 36px;"
                       " font-weight: bold;"),
        QStringLiteral("ownerProfileInitial"));
    initial->setFixedSize(100, 100);
    initial->setAlignment(Qt::AlignCenter);
    headerColumn->addWidget(initial, 0, Qt::AlignHCenter);
    headerColumn->addWidget(styled(name.isEmpty() ? QStringLiteral("Unknown Owner") : name,
                                QStringLiteral("color: white; font-size: 24px; font-weight: bold;"),
                                QStringLiteral("ownerProfileName")),
        0, Qt::AlignHCenter);
    column->addWidget(header);

    auto *info = new QVBoxLayout;
    info->setContentsMargins(20, 20, 20, 20);
    info->setSpacing(16);
    const QString none = QStringLiteral("Not provided");
    info->addWidget(infoCard(QStringLiteral("Contact Information"), QStringLiteral("📇"),
        {{QStringLiteral("Phone"), textOr(*record, "owner_phone", none)},
            {QStringLiteral("Owner Name"), name.isEmpty() ? none : name}},
        QStringLiteral("ownerContactCard")));
    info->addWidget(infoCard(QStringLiteral("System Information"), QStringLiteral("ℹ"),
        {{QStringLiteral("Owner ID"), m_ownerId},
            {QStringLiteral("Organization ID"), m_organizationId}},
        QStringLiteral("ownerSystemCard")));
    column->addLayout(info);
    column->addStretch(1);
    scroll->setWidget(content);
    m_pages->addWidget(scroll);
    m_pages->setCurrentWidget(scroll);
}

QWidget *OwnerProfile::infoCard(const QString &title, const QString &glyph,
    const QList<std::pair<QString, QString>> &rows, const QString &objectName)
{
    auto *card = new QFrame;
    card->setObjectName(objectName);
    card->setStyleSheet(
        QStringLiteral("#%1 { background: white; border-radius: 16px; }").arg(objectName));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    auto *heading = new QHBoxLayout;
    QLabel *tile = styled(glyph,
        QStringLiteral("background: #E8EAF6; color: #3949AB; border-radius: 8px;"
                       " padding: 6px; font-size: 16px;"));
    heading->addWidget(tile);
    heading->addWidget(
        styled(title, QStringLiteral("font-size: 18px; font-weight: 600; color: #1A1A1A;")), 1);
    column->addLayout(heading);
    column->addSpacing(16);
    for (const auto &[label, value] : rows) {
        auto *row = new QHBoxLayout;
        row->addWidget(styled(label, QStringLiteral("color: grey; font-weight: 500;")), 2);
        row->addWidget(styled(value, QStringLiteral("color: #1A1A1A;"),
                           objectName + label.simplified().remove(QLatin1Char(' '))),
            3);
        column->addLayout(row);
    }
    return card;
}

} // namespace torvane
