/*
 * Builds the owner page in two stages. The constructor lays out the top bar and a page stack
 * holding only a spinner, then starts the record lookup through runAsync. Its result reaches
 * show(), which adds a second page, either the filled profile or a not-found notice, and switches
 * the stack to it. The two ids given at construction serve both as the lookup key and as the text
 * of the system card, so that card does not depend on what the record contains.
 */
#include "ui/dashboard/owner_profile.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/row_values.h"
#include "services/organization/owner_profile_service.h"
#include "ui/foundation/glyph_label.h"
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

// The label has no parent yet; it gets one when the layout it is added to belongs to a widget. An
// empty `objectName` leaves the label unnamed.
QLabel *styled(const QString &text, const char *look, const QString &objectName = {})
{
    auto *label = new GlyphLabel(text);
    label->setProperty("look", look);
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
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // Qt draw it.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "ownerPage");
    auto *column = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *back = new QPushButton(QStringLiteral("←"), this);
    back->setObjectName(QStringLiteral("ownerProfileBack"));
    back->setToolTip(QStringLiteral("Back"));
    back->setFlat(true);
    back->setProperty("look", "ownerBack");
    back->setAccessibleName(QStringLiteral("Back"));
    // The navigator is looked up at click time, because the page is not placed in one while it is
    // being constructed. Without one the click does nothing.
    connect(back, &QPushButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
    bar->addWidget(back);
    bar->addWidget(styled(QStringLiteral("Owner Profile"), "ownerHeading"));
    bar->addStretch(1);
    column->addLayout(bar);

    m_pages = new QStackedWidget(this);
    auto *spinner = new QProgressBar(m_pages);
    spinner->setObjectName(QStringLiteral("ownerProfileLoading"));
    // A range of 0 to 0 puts the bar in its busy state, since the lookup reports no progress.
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
    // The lookup captures its own copies of the ids and not `this`, so it does not read the page's
    // members while it runs.
    const QString organization = m_organizationId;
    const QString owner = m_ownerId;
    runAsync(
        this, [organization, owner] { return OwnerProfileService::find(organization, owner); },
        [this](const AsyncResult<std::optional<Row>> &result) {
            // A failed lookup is printed and then treated like a missing record, so the user sees
            // "Owner not found" in both cases.
            if (!result.ok())
                Console::print(QStringLiteral("Error loading owner data: ") + result.error());
            show(result.valueOr(std::nullopt));
        });
}

void OwnerProfile::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("OwnerProfile"), [](const DestinationArgs &args) {
            // The page is created without a parent, so whoever asked for it has to place it in a
            // widget.
            return new OwnerProfile(args.organizationId, args.ownerId);
        });
}

// Ends the loading state on both paths, then builds the page for the result. The spinner page
// stays in the stack behind it. The name hides QWidget::show() inside this class, so an
// unqualified show() without arguments does not compile here.
void OwnerProfile::show(const std::optional<Row> &record)
{
    m_loading = false;
    if (!record) {
        auto *none = new QWidget(m_pages);
        auto *center = new QVBoxLayout(none);
        // This stretch and the one after the text share the spare height and keep the notice in
        // the vertical middle.
        center->addStretch(1);
        center->addWidget(styled(QStringLiteral("👤⃠"), "mutedGlyph"), 0, Qt::AlignHCenter);
        center->addWidget(styled(QStringLiteral("Owner not found"), "ownerMissing",
                              QStringLiteral("ownerProfileNotFound")),
            0, Qt::AlignHCenter);
        center->addStretch(1);
        m_pages->addWidget(none);
        m_pages->setCurrentWidget(none);
        return;
    }
    // Trimming first makes a name of blanks count as empty. For example "  ravi " becomes "ravi"
    // with the initial "R", while "   " gives the initial "U", the heading "Unknown Owner" and
    // "Not provided" in the contact card.
    const QString name = RowValues::text(*record, "owner_name").trimmed();
    auto *scroll = new QScrollArea(m_pages);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ownerProfileContent"));
    content->setProperty("look", "ownerPage");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);

    auto *header = new QFrame(content);
    header->setObjectName(QStringLiteral("ownerProfileHeader"));
    header->setProperty("look", "ownerHero");
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(20, 20, 20, 30);
    QLabel *initial = styled(name.isEmpty() ? QStringLiteral("U") : name.left(1).toUpper(),
        "ownerInitial", QStringLiteral("ownerProfileInitial"));
    // The fixed size keeps the badge square whatever letter it holds.
    initial->setFixedSize(100, 100);
    initial->setAlignment(Qt::AlignCenter);
    headerColumn->addWidget(initial, 0, Qt::AlignHCenter);
    headerColumn->addWidget(styled(name.isEmpty() ? QStringLiteral("Unknown Owner") : name,
                                "ownerName", QStringLiteral("ownerProfileName")),
        0, Qt::AlignHCenter);
    column->addWidget(header);

    auto *info = new QVBoxLayout;
    info->setContentsMargins(20, 20, 20, 20);
    info->setSpacing(16);
    const QString none = QStringLiteral("Not provided");
    info->addWidget(infoCard(QStringLiteral("Contact Information"), QStringLiteral("📇"),
        {{QStringLiteral("Phone"),
             RowValues::filledText(RowValues::text(*record, "owner_phone").trimmed(), none)},
            {QStringLiteral("Owner Name"), name.isEmpty() ? none : name}},
        QStringLiteral("ownerContactCard")));
    info->addWidget(infoCard(QStringLiteral("System Information"), QStringLiteral("ℹ"),
        {{QStringLiteral("Owner ID"), m_ownerId},
            {QStringLiteral("Organization ID"), m_organizationId}},
        QStringLiteral("ownerSystemCard")));
    // The cards were added while `info` belonged to no widget; joining it to the column of
    // `content` gives them their parent.
    column->addLayout(info);
    column->addStretch(1);
    // QScrollArea wants the widget's layout in place before setWidget(), so this comes after the
    // content is built. The scroll area owns `content` from here on.
    scroll->setWidget(content);
    m_pages->addWidget(scroll);
    m_pages->setCurrentWidget(scroll);
}

// Makes a card with a glyph and title on top and one line per pair in `rows`, in the order given.
// The card is returned without a parent, for the caller to add to a layout.
QWidget *OwnerProfile::infoCard(const QString &title, const QString &glyph,
    const QList<std::pair<QString, QString>> &rows, const QString &objectName)
{
    auto *card = new QFrame;
    card->setObjectName(objectName);
    card->setProperty("look", "ownerCard");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    auto *heading = new QHBoxLayout;
    heading->addWidget(styled(glyph, "ownerGlyph"));
    heading->addWidget(styled(title, "ownerTitle"), 1);
    column->addLayout(heading);
    column->addSpacing(16);
    for (const auto &[label, value] : rows) {
        auto *row = new QHBoxLayout;
        row->addWidget(styled(label, "ownerLabel"), 2);
        // Each value label is named after the card and its row label without spaces:
        // "ownerContactCard" and "Owner Name" give "ownerContactCardOwnerName". Row labels within
        // a card must therefore differ for the names to stay unique. The factors 2 and 3 give the
        // value the wider share of the line.
        row->addWidget(
            styled(value, "text", objectName + label.simplified().remove(QLatin1Char(' '))), 3);
        column->addLayout(row);
    }
    return card;
}

} // namespace torvane
