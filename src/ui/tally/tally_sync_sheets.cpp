/*
 * Builds the modal sheets of the Tally sync screen: two help messages, several pick lists and two
 * detail views. A sheet's content is laid out first and then handed to BottomSheet::open, so
 * controls inside it can't hold the sheet; they look it up with BottomSheet::of when clicked and
 * finish it with an answer. The pickers connect to the sheet's finished signal after opening and
 * pass a valid answer on to the caller's callback, so the choice arrives after the function has
 * returned. The ledger view is fed by a plain text filter that can also be called by itself.
 */
#include "ui/tally/tally_sync_sheets.h"

#include "core/number_text.h"
#include "services/tally/tally_number.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

namespace torvane {

namespace {

// Word wrap is on by default, so long texts grow downwards instead of widening the sheet. The
// label has no parent until a layout adds it, so each result must be put in one.
QLabel *label(const QString &text, const char *ink = "text", bool bold = false)
{
    auto *out = new GlyphLabel(text);
    TextLook::set(out, ink, bold);
    out->setWordWrap(true);
    return out;
}

// Adds the size on top of label(). Bold defaults to true here but to false there, so swapping one
// helper for the other also changes the weight.
QLabel *tallySheetLabel(
    const QString &text, TypeScale::Size size, const char *ink = "text", bool bold = true)
{
    QLabel *out = label(text, ink, bold);
    out->setProperty("textSize", TypeScale::name(size));
    return out;
}

// `tone` is the fill: "link" or "negative".
QPushButton *button(const QString &text, const QString &objectName, const char *tone)
{
    auto *out = new QPushButton(text);
    out->setObjectName(objectName);
    out->setCursor(Qt::PointingHandCursor);
    out->setProperty("look", "tallySheetButton");
    out->setProperty("tone", tone);
    return out;
}

// A titled sheet whose rows each finish it with their text.
BottomSheet *choiceSheet(QWidget *context, const QString &title, const QString &objectPrefix,
    const QStringList &choices, std::function<void(QString)> onChosen, bool handle = true)
{
    // The choice text serves as the row's caption, the end of its object name and the answer:
    // prefix "kind" with choice "Sales" gives the name "kindSales" and hands "Sales" to onChosen.
    // Rewording a choice therefore changes what the callback receives.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 12, 20, 20);
    if (handle)
        addSheetHandle(column);
    column->addWidget(tallySheetLabel(title, TypeScale::Size::Title));
    for (const QString &choice : choices) {
        auto *row = new QPushButton(choice);
        row->setObjectName(objectPrefix + choice);
        row->setCursor(Qt::PointingHandCursor);
        row->setProperty("look", "tallyChoice");
        // The sheet doesn't exist yet while the rows are built, so it is found from the row at
        // click time. The row is also the connection's context, so the captured pointer can't
        // outlive it.
        QObject::connect(row, &QPushButton::clicked, row,
            [row, choice] { BottomSheet::of(row)->finish(choice); });
        column->addWidget(row);
    }
    BottomSheet *sheet = BottomSheet::open(context, content);
    // open can give back null, and then there is nothing to connect to; the caller gets the null
    // and onChosen never runs.
    if (sheet)
        QObject::connect(sheet, &BottomSheet::finished, sheet,
            [onChosen = std::move(onChosen)](const QVariant &answer) {
                // A sheet that finishes with an invalid QVariant carries no choice, so the
                // callback is left uncalled instead of receiving an empty string.
                if (answer.isValid())
                    onChosen(answer.toString());
            });
    return sheet;
}

// `tone` is one of the sheet's tones: the step is washed in it, its number filled with it.
QWidget *troubleshootStep(
    const QString &number, const QString &title, const QString &description, const char *tone)
{
    // One tone name drives three things: the card's tint, the badge's fill and the ink of the
    // title. It must therefore be a name that is valid for all three uses.
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("troubleshootStep"));
    card->setProperty("look", "tallyStep");
    card->setProperty("tint", tone);
    auto *row = new QHBoxLayout(card);
    auto *badge = new GlyphLabel(number);
    badge->setProperty("look", "tallyStepBadge");
    badge->setProperty("fill", tone);
    // The fixed square keeps the badges of all steps the same size, so the texts beside them start
    // at the same offset.
    badge->setFixedSize(28, 28);
    badge->setAlignment(Qt::AlignCenter);
    row->addWidget(badge);
    auto *texts = new QVBoxLayout;
    texts->addWidget(label(title, tone, true));
    texts->addWidget(label(description, "muted"));
    // Stretch 1 gives the texts all the width the badge leaves.
    row->addLayout(texts, 1);
    return card;
}

// The fallback covers a missing key, for which value() returns an invalid QVariant, and a null
// value. A key that holds an empty, non-null string counts as present and yields that empty
// string.
QString syncTextOr(const Row &record, const QString &key, const QString &fallback)
{
    const QVariant value = record.value(key);
    return value.isValid() && !value.isNull() ? value.toString() : fallback;
}

} // namespace

// Nothing here listens for the answer. The OK button finishes the sheet with true, and a caller
// that needs to react can connect to the returned sheet.
BottomSheet *TallySyncSheets::connectionFailed(QWidget *context)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("connectionFailed"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(32, 24, 32, 24);
    auto *icon = tallySheetLabel(QStringLiteral("⚠"), TypeScale::Size::Glyph, "negative", false);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto *title
        = tallySheetLabel(QStringLiteral("Connection Failed"), TypeScale::Size::Title, "negative");
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *line = label(QStringLiteral("Unable to connect to Tally Prime"), "muted");
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    QPushButton *ok
        = button(QStringLiteral("OK"), QStringLiteral("connectionFailedOk"), "negative");
    // The button captures itself because the sheet is only opened further down.
    QObject::connect(ok, &QPushButton::clicked, ok, [ok] { BottomSheet::of(ok)->finish(true); });
    column->addWidget(ok);
    return BottomSheet::open(context, content,
        {.placement = BottomSheet::Placement::Center, .background = AppTheme::Role::WarningSoft});
}

// The steps are fixed text, including port 9000, which isn't read from any setting. If the port
// used for the connection changes, the wording of steps 3 and 4 has to be changed by hand.
BottomSheet *TallySyncSheets::troubleshootingGuide(QWidget *context)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("troubleshootingGuide"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 12, 24, 24);
    addSheetHandle(column);
    auto *icon = tallySheetLabel(QStringLiteral("?"), TypeScale::Size::Glyph, "link");
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto *title
        = tallySheetLabel(QStringLiteral("Troubleshooting Guide"), TypeScale::Size::Headline);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *line = label(QStringLiteral("Follow these steps to resolve connection issues"), "muted");
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    column->addWidget(troubleshootStep(QStringLiteral("1"), QStringLiteral("Check Tally Prime"),
        QStringLiteral("Make sure Tally Prime is running and a company is open"), "link"));
    column->addWidget(troubleshootStep(QStringLiteral("2"), QStringLiteral("Enable Gateway"),
        QStringLiteral("Go to Gateway of Tally → F11 → Advanced Configuration → Enable \"Use "
                       "HTTP/XML Services\""),
        "warning"));
    column->addWidget(troubleshootStep(QStringLiteral("3"), QStringLiteral("Check Port"),
        QStringLiteral("Ensure Tally is running on port 9000 (default)"), "positive"));
    column->addWidget(troubleshootStep(QStringLiteral("4"), QStringLiteral("Firewall Settings"),
        QStringLiteral("Check if Windows Firewall is blocking port 9000"), "negative"));
    column->addWidget(troubleshootStep(QStringLiteral("5"), QStringLiteral("Restart Tally"),
        QStringLiteral("Close and restart Tally Prime, then try connecting again"), "brand"));
    QPushButton *gotIt
        = button(QStringLiteral("Got It"), QStringLiteral("troubleshootGotIt"), "link");
    QObject::connect(
        gotIt, &QPushButton::clicked, gotIt, [gotIt] { BottomSheet::of(gotIt)->finish(true); });
    column->addWidget(gotIt);
    return BottomSheet::open(context, content);
}

// Years are identified by their starting year: both `chosen` and the number given to onChosen are
// the first year of the pair, so 2025 stands for 2025-26.
BottomSheet *TallySyncSheets::financialYears(
    QWidget *context, int currentYear, int chosen, std::function<void(int)> onChosen)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("financialYears"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    column->addWidget(
        tallySheetLabel(QStringLiteral("Select Financial Year"), TypeScale::Size::Title));
    // Ten entries, five back and four ahead: for currentYear 2025 they run from 2020-21 to
    // 2029-30. If `chosen` lies outside that range, no entry is checked.
    for (int year = currentYear - 5; year <= currentYear + 4; ++year) {
        // mid(2) drops the century of the closing year: for 2025, "2026" becomes "26" and the text
        // "2025-26". At a century's end, 2099 gives "2099-00". The text also ends the object name,
        // as in "financialYear2025-26".
        const QString text
            = QStringLiteral("%1-%2").arg(year).arg(QString::number(year + 1).mid(2));
        auto *entry = new QPushButton(text);
        entry->setObjectName(QStringLiteral("financialYear") + text);
        entry->setCheckable(true);
        entry->setChecked(year == chosen);
        entry->setProperty("look", "tallyYear");
        // Clicking the year that is already checked still finishes the sheet with it, so onChosen
        // can be called with an unchanged year.
        QObject::connect(entry, &QPushButton::clicked, entry,
            [entry, year] { BottomSheet::of(entry)->finish(year); });
        column->addWidget(entry);
    }
    BottomSheet *sheet
        = BottomSheet::open(context, content, {.placement = BottomSheet::Placement::Center});
    if (sheet)
        QObject::connect(sheet, &BottomSheet::finished, sheet,
            [onChosen = std::move(onChosen)](const QVariant &answer) {
                // Closing without a year must not reach toInt, which would turn an invalid answer
                // into year 0.
                if (answer.isValid())
                    onChosen(answer.toInt());
            });
    return sheet;
}

// onChosen gets the wording shown in the row, such as "Cost Centers", not an index or a code.
BottomSheet *TallySyncSheets::masterKinds(QWidget *context, std::function<void(QString)> onChosen)
{
    return choiceSheet(context, QStringLiteral("Master Data"), QStringLiteral("kind"),
        {QStringLiteral("Accounts"), QStringLiteral("Group Accounts"), QStringLiteral("Items"),
            QStringLiteral("Units"), QStringLiteral("Employees"), QStringLiteral("Godowns"),
            QStringLiteral("Cost Centers"), QStringLiteral("Payroll"),
            QStringLiteral("Attendance")},
        std::move(onChosen));
}

// Shares the "kind" object name prefix with the master data sheet. The names stay distinct because
// no wording appears in both lists; keep it so when adding a kind.
BottomSheet *TallySyncSheets::transactionKinds(
    QWidget *context, std::function<void(QString)> onChosen)
{
    return choiceSheet(context, QStringLiteral("Transaction Types"), QStringLiteral("kind"),
        {QStringLiteral("Sales"), QStringLiteral("Purchase"), QStringLiteral("Payment"),
            QStringLiteral("Receipt"), QStringLiteral("Journal"), QStringLiteral("Contra"),
            QStringLiteral("Debit Note"), QStringLiteral("Credit Note"),
            QStringLiteral("Voucher Wise")},
        std::move(onChosen));
}

// "All" is passed on as ordinary text, so the callback has to treat it as the unfiltered case
// itself. The final false leaves out the handle at the top of the sheet.
BottomSheet *TallySyncSheets::voucherTypes(QWidget *context, std::function<void(QString)> onChosen)
{
    return choiceSheet(context, QStringLiteral("Select Voucher Type"),
        QStringLiteral("voucherType"),
        {QStringLiteral("All"), QStringLiteral("Sales"), QStringLiteral("Purchase"),
            QStringLiteral("Payment"), QStringLiteral("Receipt"), QStringLiteral("Journal"),
            QStringLiteral("Contra"), QStringLiteral("Debit Note"), QStringLiteral("Credit Note")},
        std::move(onChosen), false);
}

BottomSheet *TallySyncSheets::tableConfiguration(QWidget *context)
{
    return choiceSheet(
        context, QStringLiteral("Table Configuration"), QString(), {}, [](QString) {});
}

// Returns null when there are no entries, after showing a message instead of a sheet, so callers
// must check the result before using it.
BottomSheet *TallySyncSheets::sundryDetails(QWidget *context, const QVariantList &entries)
{
    if (entries.isEmpty()) {
        MessageComponent::info(context, QStringLiteral("No sundry charges found"));
        return nullptr;
    }
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("sundryDetails"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 12, 20, 28);
    addSheetHandle(column);
    column->addWidget(
        tallySheetLabel(QStringLiteral("Bill Sundry Details"), TypeScale::Size::Title));
    for (const QVariant &value : entries) {
        // toMap gives an empty map for a value that isn't a map, so such an entry still gets a
        // card, with "N/A" as its account.
        const Row entry = value.toMap();
        auto *card = new QFrame;
        card->setObjectName(QStringLiteral("sundryEntry"));
        card->setProperty("look", "tallyBox");
        auto *row = new QHBoxLayout(card);
        row->addWidget(
            label(syncTextOr(entry, QStringLiteral("account"), QStringLiteral("N/A"))), 1);
        // The amount goes through its text form, so a number and a string holding a number are
        // read the same way; 0 is the fallback.
        const double amount
            = TallyNumber::decimalOr(entry.value(QStringLiteral("amount")).toString(), 0);
        row->addWidget(label(NumberText::rupees(amount), "blueGrey", true));
        column->addWidget(card);
    }
    return BottomSheet::open(context, content);
}

// Keeps a ledger when its group or its own name contains the account name, ignoring case: "cash"
// finds a ledger in group "Cash-in-Hand". It is a substring test, so "Sales" also finds "Sales
// Returns". Input order is kept, and a ledger matching on both fields is added once.
RowList TallySyncSheets::matchingLedgers(const QString &accountName, const RowList &ledgers)
{
    const QString needle = accountName.toLower();
    RowList out;
    for (const Row &ledger : ledgers) {
        // The key check matters for an empty account name. Every string contains the empty string,
        // so without it a ledger lacking both fields would match; with it, an empty name returns
        // just the ledgers that have at least one of them.
        const auto contains = [&](const QString &key) {
            return ledger.contains(key) && ledger.value(key).toString().toLower().contains(needle);
        };
        if (contains(QStringLiteral("groupAccount")) || contains(QStringLiteral("accountName")))
            out.append(ledger);
    }
    return out;
}

BottomSheet *TallySyncSheets::ledgerDetails(
    QWidget *context, const QString &accountName, const RowList &ledgers)
{
    const RowList matches = matchingLedgers(accountName, ledgers);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ledgerDetails"));
    // The size is fixed so the sheet looks the same for any number of matches; longer lists scroll
    // inside it.
    content->setFixedSize(800, 600);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 16);
    column->addLayout(makeSheetHeader(content, QStringLiteral("Ledger Details - ") + accountName,
        QStringLiteral("ledgerDetailsClose")));
    struct Ink
    {
        const char *ink;
        bool bold;
    };
    // Header and ledger rows are both laid out by this lambda, which keeps their columns in line.
    // It indexes 0 to 3, so `texts` must hold at least four strings. The layout it returns has no
    // parent until setLayout takes it.
    const auto cells = [](const QStringList &texts, const std::array<Ink, 4> &inks) {
        auto *row = new QHBoxLayout;
        // Stretch factors out of 9: the name column gets about a third of the width, the other
        // three about two ninths each, as far as their minimum widths allow.
        const int shares[] {3, 2, 2, 2};
        for (int i = 0; i < 4; ++i) {
            auto *cell = label(texts[i], inks[i].ink, inks[i].bold);
            // Turns off, for the last column alone, the wrapping that label() switched on, so an
            // address stays on one line.
            cell->setWordWrap(i != 3);
            row->addWidget(cell, shares[i]);
        }
        return row;
    };
    auto *header = new QFrame;
    header->setProperty("look", "tallyHead");
    // In the ink list, the outer two pairs of braces belong to std::array and the array inside it,
    // and the innermost ones to each Ink. The inks follow the order of the texts.
    header->setLayout(cells({QStringLiteral("Ledger Name"), QStringLiteral("Parent Group"),
                                // The ledger list carries the opening balance, not a closing one.
                                QStringLiteral("Opening Balance"), QStringLiteral("Address")},
        {{{"text", false}, {"text", false}, {"text", false}, {"text", false}}}));
    column->addWidget(header);
    // The message takes the stretch the list would have had, so the column header stays at the top
    // of the fixed-size sheet.
    if (matches.isEmpty()) {
        auto *none = label(QStringLiteral("No ledgers found for this account"), "muted");
        none->setObjectName(QStringLiteral("noLedgers"));
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none, 1);
    } else {
        auto *scroll = new QScrollArea;
        // Lets the list follow the width of the scroll area; otherwise it would keep its own
        // preferred width and its columns would drift away from the header's.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *list = new QWidget;
        auto *rows = new QVBoxLayout(list);
        for (const Row &ledger : matches) {
            auto *card = new QFrame;
            card->setObjectName(QStringLiteral("ledgerCard"));
            card->setProperty("look", "settingsCard");
            // The balance is shown as the text the ledger holds, with no number formatting: "1500"
            // becomes "₹1500" and a missing balance "₹0".
            card->setLayout(
                cells({syncTextOr(ledger, QStringLiteral("accountName"), QStringLiteral("N/A")),
                          syncTextOr(ledger, QStringLiteral("groupAccount"), QStringLiteral("N/A")),
                          QStringLiteral("₹")
                              + syncTextOr(ledger, QStringLiteral("balance"), QStringLiteral("0")),
                          syncTextOr(ledger, QStringLiteral("address"), QStringLiteral("N/A"))},
                    {{{"text", false}, {"muted", false}, {"emerald", true}, {"muted", false}}}));
            rows->addWidget(card);
        }
        // The trailing stretch takes up spare height, so a few cards stay packed at the top
        // instead of spreading out.
        rows->addStretch(1);
        scroll->setWidget(list);
        column->addWidget(scroll, 1);
    }
    return BottomSheet::open(context, content, {.placement = BottomSheet::Placement::Center});
}

} // namespace torvane
