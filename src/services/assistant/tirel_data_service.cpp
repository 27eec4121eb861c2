/*
 * Answers questions about an organization's books by looking for fixed words in the lowercased
 * question. processQuery settles small talk first, then makes sure an organization is set, and
 * then fullDataReply hands the question to the reply of the first topic that matches. The replies
 * draw their rows from a Books object made for that one question, which loads a list when it is
 * first asked for. The organization id and the account that set it are shared by all callers under
 * one mutex. Exceptions raised while a data reply is built become a text for the user.
 */
#include "tirel_data_service.h"

#include "chat_service_error.h"
#include "core/row_values.h"
#include "services/base/signed_in_owner.h"
#include "tirel_balance_sheet_service.h"
#include "tirel_cloud_service.h"

#include "cloud/client/supabase_service.h"
#include "core/clock.h"
#include "core/console.h"
#include "core/money.h"
#include "core/row.h"
#include "services/base/organization_service.h"
#include "services/ledger/account_service.h"
#include "services/masters/loan_service.h"
#include "services/trade/purchase_service.h"
#include "services/trade/sales_service.h"

#include <QMutex>
#include <QStringList>

#include <functional>

namespace torvane {

namespace {

// Guards companyOwner and companyValue together, so that no reader sees the id of one account
// beside the owner of another.
QMutex companyMutex;
// The user id that was signed in when companyValue was set; companyId ignores the value once
// another user is signed in.
QString companyOwner;
std::optional<QString> companyValue;

// Matches parts of words and minds case, so the query must already be lowercased and the words
// given in lower case: "total" is also found in "totals".
bool containsAny(const QString &query, const QStringList &words)
{
    for (const QString &word : words)
        if (query.contains(word))
            return true;
    return false;
}

QString rupeesText(Money amount)
{
    return QStringLiteral("₹") + amount.toString();
}

// Turns paise into rupees before dividing: 100000 paise over 3 orders gives "333.33". The count
// must not be 0; callers test for an empty list first.
QString average(Money sum, int count)
{
    return QString::number(double(sum.paise()) / 100.0 / count, 'f', 2);
}

// The lists of one question, each read once and only when the question needs it; the trade
// lists without their lines, which no reply reads.
class Books
{
public:
    // The reference points into this object and stays valid as long as the Books lives, since a
    // loaded list is not replaced.
    const RowList &sales()
    {
        return once(m_sales, [] { return SalesService::loadSaleHeaders(); });
    }
    const RowList &purchases()
    {
        return once(m_purchases, [] {
            // The columns include created_at because dateOf falls back to it when a voucher has no
            // date of its own.
            return PurchaseService::loadExistingPurchase(
                {QStringLiteral(
                     "id, voucher_number, voucher_date, party, total_amount, created_at"),
                    QStringLiteral("id"), QStringLiteral("id")});
        });
    }
    const RowList &loans()
    {
        return once(m_loans, [] { return LoanService::getLoans(); });
    }
    const RowList &accounts()
    {
        return once(m_accounts, [] { return AccountService::getAccounts(); });
    }

private:
    // An empty list counts as loaded and is not read again. If the read throws, the optional stays
    // unset, so a later call would try again.
    static const RowList &once(std::optional<RowList> &list, const std::function<RowList()> &read)
    {
        if (!list)
            list = read();
        return *list;
    }
    std::optional<RowList> m_sales, m_purchases, m_loans, m_accounts;
};

// Numbers are taken as milliseconds since the epoch and shown in local time without padding, such
// as 5/3/2024. A text keeps its own form and loses just the time: "2024-03-05T10:30:00" becomes
// "2024-03-05".
QString formatDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
        const QDate date = QDateTime::fromMSecsSinceEpoch(value.toLongLong()).date();
        return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
    }
    const QString text = value.toString();
    return text.contains(u'T') ? text.section(u'T', 0, 0) : text;
}

// The fallback is lowercased as well, so callers can compare the result with lowercase words
// whatever the case of the stored status.
QString statusOf(const Row &row, const QString &absent)
{
    return RowValues::filledText(row, "status", absent).toLower();
}

// Sorting out today's rows and printing a voucher's date both go through here, so the two agree on
// which date a voucher has.
QVariant dateOf(const Row &row)
{
    const QVariant date = row.value("voucher_date");
    return date.isNull() ? row.value("created_at") : date;
}

RowList todays(const RowList &rows, Clock *clock)
{
    // An ISO date such as "2024-03-05" is the start of both a plain date text and a date with
    // time, so one prefix test covers both.
    const QString today = Clock::orSystem(clock)->now().date().toString(Qt::ISODate);
    RowList out;
    for (const Row &row : rows)
        if (dateOf(row).toString().startsWith(today))
            out << row;
    return out;
}

// An empty list gives the default Money value, which the today reports rely on when nothing was
// traded.
Money sumOf(const RowList &rows, const char *key)
{
    Money sum;
    for (const Row &row : rows)
        sum = sum + RowValues::money(row, key);
    return sum;
}

// How a voucher list reads its rows: the trade tables name the voucher's number and party
// their own way.
struct ListLook
{
    QString header;
    // Used with the row's place in the list when a voucher has no number, so the third such sales
    // row shows as V3.
    QString numberPrefix;
    QString partyLine;
    QString partyFallback;
    // Holds the pointer alone, so it must be given a string that outlives the look; the callers
    // pass literals.
    const char *partyKey = "";
};

// The foot of a list of at most ten rows: how many there are, how many are shown and the sum of
// the shown ones.
QString withSummary(
    QStringList lines, const QString &what, const RowList &rows, const char *amountKey)
{
    // Must be the same limit of ten that the lists use, or the foot would sum rows that are not
    // shown. With 23 rows it reports 23 in all, 10 shown and the amount of those 10. The int is
    // spelled out because size() returns a wider type.
    const int shown = qMin<int>(rows.size(), 10);
    lines << QString() << QStringLiteral("📊 Summary:")
          << QStringLiteral("• कुल %1: %2").arg(what).arg(rows.size())
          << QStringLiteral("• दिखाए गए: %1").arg(shown)
          << QStringLiteral("• कुल amount: ") + rupeesText(sumOf(rows.mid(0, shown), amountKey));
    return lines.join(u'\n') + u'\n';
}

// Shows the first ten rows in the order the service returned them; nothing is sorted here.
QString voucherList(const RowList &rows, const ListLook &look)
{
    QStringList lines {look.header};
    const int shown = qMin<int>(rows.size(), 10);
    for (int i = 0; i < shown; ++i) {
        const Row &row = rows.at(i);
        lines << QString()
              << QStringLiteral("🧾 Voucher #")
                + RowValues::filledText(
                    row, "voucher_number", look.numberPrefix + QString::number(i + 1))
              << QStringLiteral("📅 Date: ")
                + (dateOf(row).isNull() ? QStringLiteral("N/A") : formatDate(dateOf(row)))
              << look.partyLine + RowValues::filledText(row, look.partyKey, look.partyFallback)
              << QStringLiteral("💰 Amount: ") + rupeesText(RowValues::money(row, "total_amount"))
              << QStringLiteral("📊 Status: ")
                + RowValues::filledText(row, "status", QStringLiteral("N/A"));
        // The rule stands between vouchers, so none follows the last one shown.
        if (i < shown - 1)
            lines << QStringLiteral("─────");
    }
    return withSummary(lines, QStringLiteral("vouchers"), rows, "total_amount");
}

// Needs at least one row, because the average divides by the row count; both callers return
// earlier on an empty list. The done statuses must be lowercase, as statusOf lowercases what they
// are compared with.
QString summary(const RowList &rows, const QString &header, const QString &doneLabel,
    const QStringList &doneStatuses)
{
    int done = 0, pending = 0;
    for (const Row &row : rows) {
        const QString status = statusOf(row, QStringLiteral("unknown"));
        // The bool adds 1 or 0. Rows whose status is neither done nor pending appear in the total
        // alone, so the two counts need not add up to it.
        done += doneStatuses.contains(status);
        pending += status == QStringLiteral("pending");
    }
    const Money sum = sumOf(rows, "total_amount");
    return QStringList {header, QStringLiteral("• Total Value: ") + rupeesText(sum),
        QStringLiteral("• Total Orders: %1").arg(rows.size()),
        QStringLiteral("• Average Order: ₹") + average(sum, int(rows.size())),
        QStringLiteral("• %1: %2 | ⏳ Pending: %3").arg(doneLabel).arg(done).arg(pending)}
        .join(u'\n');
}

// Tries "today" before "total", so "total sales today" gets today's report. Without either word
// the reply is the voucher list.
QString salesReply(const QString &q, Books &books, Clock *clock)
{
    const RowList &rows = books.sales();
    if (rows.isEmpty())
        return QStringLiteral("कोई sales data नहीं मिला।");
    if (containsAny(q, {QStringLiteral("today"), QStringLiteral("आज")})) {
        const RowList today = todays(rows, clock);
        const Money sum = sumOf(today, "total_amount");
        // There may be sales on the books but none today, so the average is replaced by "0" to
        // keep a zero count out of the division.
        return QStringList {QStringLiteral("📊 आज का Sales Report:"),
            QStringLiteral("• कुल बिक्री: ") + rupeesText(sum),
            QStringLiteral("• कुल ऑर्डर: %1").arg(today.size()),
            QStringLiteral("• औसत ऑर्डर: ₹")
                + (today.isEmpty() ? QStringLiteral("0") : average(sum, int(today.size())))}
            .join(u'\n');
    }
    if (containsAny(q, {QStringLiteral("total"), QStringLiteral("कुल")}))
        return summary(rows, QStringLiteral("💹 **Sales Summary:**"), QStringLiteral("✅ Completed"),
            {QStringLiteral("completed"), QStringLiteral("paid")});
    return voucherList(rows,
        {QStringLiteral("📋 Sales Vouchers:"), QStringLiteral("V"), QStringLiteral("👤 Party: "),
            QStringLiteral("Cash Sale"), "account"});
}

// Follows the same order as salesReply: today, then total, then the list. The clock is used both
// to pick today's rows and to print the date in the header, so a test clock moves both.
QString purchaseReply(const QString &q, Books &books, Clock *clock)
{
    const RowList &rows = books.purchases();
    if (rows.isEmpty())
        return QStringLiteral("कोई purchase data नहीं मिला।");
    if (containsAny(q, {QStringLiteral("today"), QStringLiteral("आज")})) {
        const RowList today = todays(rows, clock);
        const Money sum = sumOf(today, "total_amount");
        // When nothing was bought today the average is the fixed text "0.00" and the last bullet
        // says so, since average must not get a count of 0.
        return QStringList {
            QStringLiteral("🌅 **Today's Purchase (%1):**")
                .arg(Clock::orSystem(clock)->now().date().toString(QStringLiteral("dd/MM/yyyy"))),
            QStringLiteral("• Amount: ") + rupeesText(sum),
            QStringLiteral("• Orders: %1").arg(today.size()),
            QStringLiteral("• Average: ₹")
                + (today.isEmpty() ? QStringLiteral("0.00") : average(sum, int(today.size()))),
            QStringLiteral("• ")
                + (today.isEmpty() ? QStringLiteral("⚠️ No purchases today")
                                   : QStringLiteral("✅ Active day!"))}
            .join(u'\n');
    }
    if (containsAny(q, {QStringLiteral("total"), QStringLiteral("कुल")}))
        return summary(rows, QStringLiteral("🛒 **Purchase Summary:**"),
            QStringLiteral("✅ Approved"),
            {QStringLiteral("approved"), QStringLiteral("completed")});
    ListLook look {QStringLiteral("📋 Purchase Vouchers:"), QStringLiteral("P"),
        QStringLiteral("👤 Supplier: "), QStringLiteral("Cash Purchase"), "party"};
    return voucherList(rows, look);
}

// Works like voucherList but with the loan fields, and shares its foot. A loan without a number is
// named by its place, such as L2 for the second row.
QString loanList(const RowList &rows)
{
    QStringList lines {QStringLiteral("📋 Loan Details:")};
    const int shown = qMin<int>(rows.size(), 10);
    for (int i = 0; i < shown; ++i) {
        const Row &row = rows.at(i);
        lines << QString()
              << QStringLiteral("🏦 Loan #")
                + RowValues::filledText(row, "voucher_no", QStringLiteral("L%1").arg(i + 1))
              << QStringLiteral("👤 Lender: ")
                + RowValues::filledText(row, "lender_name", QStringLiteral("Unknown Lender"))
              << QStringLiteral("📋 Type: ")
                + RowValues::filledText(row, "loan_type", QStringLiteral("Personal"))
              << QStringLiteral("💰 Amount: ") + rupeesText(RowValues::money(row, "loan_amount"))
              << QStringLiteral("💳 EMI: ") + rupeesText(RowValues::money(row, "emi"))
              << QStringLiteral("📊 Status: ")
                + RowValues::filledText(row, "status", QStringLiteral("Active"));
        if (i < shown - 1)
            lines << QStringLiteral("─────");
    }
    return withSummary(lines, QStringLiteral("loans"), rows, "loan_amount");
}

// Begins with cannotAnswer, the mark by which the chat screen knows to ask the other service. It
// is used when no organization is set and the question names no known topic.
QString sentenceA()
{
    return TirelDataService::cannotAnswer
        + QStringLiteral(
            "। कृपया sales, purchase, payment, stock, account, loan, GST या report के बारे में पूछें।");
}

// The same mark without loans among the suggested topics, as it is the reply when there are no
// loans to talk about.
QString sentenceB()
{
    return TirelDataService::cannotAnswer
        + QStringLiteral(
            "। कृपया sales, purchase, payment, stock, account, GST या report के बारे में पूछें।");
}

// Goes through the loans once to collect the figures, then picks the reply by the first match of
// total, pending and count words. A question with none of them gets the list.
QString loanReply(const QString &q, Books &books)
{
    const RowList &rows = books.loans();
    if (rows.isEmpty())
        return sentenceB();
    int active = 0, completed = 0;
    RowList pending;
    for (const Row &row : rows) {
        // A loan without a status counts as active, in line with the "Active" that loanList prints
        // for it.
        const QString status = statusOf(row, QStringLiteral("active"));
        active += status == QStringLiteral("active");
        completed += status == QStringLiteral("completed") || status == QStringLiteral("closed");
        // Active loans are still owed, so they count as outstanding beside those marked pending.
        // With two active, one pending and one closed loan, three are outstanding.
        if (status == QStringLiteral("pending") || status == QStringLiteral("active"))
            pending << row;
    }
    if (containsAny(q, {QStringLiteral("total"), QStringLiteral("कुल")}))
        return QStringList {QStringLiteral("🏦 **Loan Summary:**"),
            QStringLiteral("• Total Loan Amount: ") + rupeesText(sumOf(rows, "loan_amount")),
            QStringLiteral("• Total Loans: %1").arg(rows.size()),
            QStringLiteral("• 🟢 Active: %1 | ✅ Completed: %2").arg(active).arg(completed)}
            .join(u'\n');
    if (containsAny(q, {QStringLiteral("pending"), QStringLiteral("बकाया")}))
        return QStringList {QStringLiteral("⏳ Pending Loans:"),
            QStringLiteral("• बकाया राशि: ") + rupeesText(sumOf(pending, "loan_amount")),
            QStringLiteral("• बकाया loans: %1").arg(pending.size())}
            .join(u'\n');
    if (containsAny(q, {QStringLiteral("how many"), QStringLiteral("कितने")}))
        return QStringList {QStringLiteral("📊 Loan Count:"),
            QStringLiteral("• कुल loans: %1").arg(rows.size()),
            QStringLiteral("• Active loans: %1").arg(active),
            QStringLiteral("• Completed loans: %1").arg(rows.size() - active)}
            .join(u'\n');
    return loanList(rows);
}

QString reportReply(Books &books)
{
    QStringList lines {QStringLiteral("📊 **Company Report:**")};
    // Binds to the list kept in books, so nothing is copied and the name ends with its block.
    // Sales, purchases and loans without rows leave out their line.
    if (const RowList &sales = books.sales(); !sales.isEmpty())
        lines << QStringLiteral("• 💰 Sales: %1 (%2 vouchers)")
                     .arg(rupeesText(sumOf(sales, "total_amount")))
                     .arg(sales.size());
    if (const RowList &purchases = books.purchases(); !purchases.isEmpty())
        lines << QStringLiteral("• 🛒 Purchases: %1 (%2 vouchers)")
                     .arg(rupeesText(sumOf(purchases, "total_amount")))
                     .arg(purchases.size());
    if (const RowList &loans = books.loans(); !loans.isEmpty())
        lines << QStringLiteral("• 🏦 Loans: %1 (%2 loans)")
                     .arg(rupeesText(sumOf(loans, "loan_amount")))
                     .arg(loans.size());
    // Unlike the lines above, this one is printed even when there are no accounts.
    lines << QStringLiteral("• 📊 Accounts: %1 accounts").arg(books.accounts().size());
    return lines.join(u'\n') + u'\n';
}

// The reply for a question that matches no topic. It gives record counts and no amounts.
QString overviewReply(Books &books)
{
    QStringList lines {QStringLiteral("📊 Company Data Overview:")};
    // Filling this table loads all four lists, so this reply costs four reads. The pointers lead
    // into books, which the caller keeps alive until the reply is built.
    const QList<std::pair<const char *, const RowList *>> lists {{"sales", &books.sales()},
        {"purchases", &books.purchases()}, {"loans", &books.loans()},
        {"accounts", &books.accounts()}};
    for (const auto &[name, rows] : lists)
        if (!rows->isEmpty())
            lines << QStringLiteral("• %1: %2 records").arg(QLatin1String(name)).arg(rows->size());
    return lines.join(u'\n') + u'\n';
}

// Words that ask for an analysis lead to the insights, which do not take the question; other
// balance sheet questions are passed on with their text.
QString balanceSheetReply(const QString &q)
{
    if (containsAny(
            q, {QStringLiteral("analysis"), QStringLiteral("विश्लेषण"), QStringLiteral("insight")}))
        return TirelBalanceSheetService::generateBalanceSheetInsights();
    return TirelBalanceSheetService::answerBalanceSheetQuery(q);
}

// The first matching topic wins, so the order of the tests is part of the behaviour: "sales
// report" gets the sales reply and "loan report" the loan reply, as reports are tested last. The
// Books is local, so each question sees freshly read lists.
QString fullDataReply(const QString &q, Clock *clock)
{
    Books books;
    if (containsAny(q, {QStringLiteral("sales"), QStringLiteral("बिक्री")}))
        return salesReply(q, books, clock);
    if (containsAny(q, {QStringLiteral("purchase"), QStringLiteral("खरीद")}))
        return purchaseReply(q, books, clock);
    if (containsAny(q, {QStringLiteral("payment"), QStringLiteral("भुगतान")}))
        return QStringLiteral("Payment data processing from full database...");
    if (containsAny(q, {QStringLiteral("stock"), QStringLiteral("स्टॉक")}))
        return QStringLiteral("Stock data processing from full database...");
    if (containsAny(q, {QStringLiteral("account"), QStringLiteral("खाता")}))
        return QStringLiteral("Account data processing from full database...");
    if (containsAny(q,
            {QStringLiteral("balance sheet"), QStringLiteral("बैलेंस शीट"), QStringLiteral("assets"),
                QStringLiteral("संपत्ति"), QStringLiteral("liabilities"), QStringLiteral("देनदारी"),
                QStringLiteral("net worth"), QStringLiteral("financial position"),
                QStringLiteral("वित्तीय स्थिति")}))
        return balanceSheetReply(q);
    if (containsAny(q, {QStringLiteral("loan"), QStringLiteral("लोन"), QStringLiteral("कर्ज")}))
        return loanReply(q, books);
    if (containsAny(q, {QStringLiteral("report"), QStringLiteral("रिपोर्ट")}))
        return reportReply(books);
    return overviewReply(books);
}

// Catches ChatServiceError itself because processQuery calls it outside its own try block. The
// apology for a bad HTTP status is not an error and is shown as it came.
QString funnyMessage()
{
    const QString fallback = QStringLiteral("हंसी-मजाक तो TIREL को बहुत पसंद है! 😄 क्या चाहिए बताओ!");
    try {
        // isUser has to be a real bool true, or chooseQuestion would pass over the entry and send
        // its default greeting.
        const QString reply = TirelCloudService::getCloudResponse(
            {Row {{"text",
                      QStringLiteral("Generate a funny message in Hindi-English mix with emojis. "
                                     "Be witty and friendly like TIREL AI.")},
                {"isUser", true}}});
        return reply.isEmpty() ? fallback : reply;
    } catch (const ChatServiceError &error) {
        // Reported apart from the other failures, because trying again does not help until the
        // installation is set up.
        if (error.kind() == ChatServiceError::Kind::NotConfigured)
            return TirelCloudService::notSetUpText;
        Console::print(
            QStringLiteral("Error calling TIREL AI: ") + QString::fromUtf8(error.what()));
        return fallback;
    }
}

// Takes the first organization of the signed-in user. It returns nothing and leaves the id unset
// on failure, so the caller must ask companyId again.
void tryAutoInitializeCompanyId()
{
    Console::progress(QStringLiteral("Trying to auto-initialize company ID..."));
    const QString user = SignedInOwner::userIdOrEmpty();
    // Without a signed-in user the lookup is skipped and the empty list takes the same way out as
    // a user without organizations.
    const RowList organizations
        = user.isEmpty() ? RowList {} : OrganizationService::getOrganizationsByUserId(user);
    if (organizations.isEmpty()) {
        Console::failure(QStringLiteral("No companies found for auto-initialization"));
        return;
    }
    // The organization table keeps its id under kbz_id.
    const QString id = organizations.first().value("kbz_id").toString();
    if (id.isEmpty()) {
        Console::failure(
            QStringLiteral("Failed to auto-initialize company ID: no organization id"));
        return;
    }
    TirelDataService::setCompanyId(id);
    Console::done(QStringLiteral("Auto-initialized company ID: ") + id);
}

} // namespace

const QString TirelDataService::cannotAnswer = QStringLiteral("मैं इस सवाल का जवाब नहीं दे सकता");

// Owner and value are written under one lock. An empty id clears the selection, so companyId then
// returns nullopt.
void TirelDataService::setCompanyId(const QString &organizationId)
{
    {
        QMutexLocker lock(&companyMutex);
        companyOwner = SignedInOwner::userIdOrEmpty();
        companyValue = organizationId.isEmpty() ? std::nullopt : std::optional(organizationId);
    }
    // Printed after the inner block has released the mutex, so console output does not hold up
    // other threads.
    Console::print(QStringLiteral("📂 TirelDataService: Company ID set to: ") + organizationId);
}

// Compares the stored owner with the present user at each call, so after a change of account the
// old id is hidden without anyone having to clear it.
std::optional<QString> TirelDataService::companyId()
{
    QMutexLocker lock(&companyMutex);
    if (companyOwner != SignedInOwner::userIdOrEmpty())
        return std::nullopt;
    return companyValue;
}

// The order matters: small talk needs no organization and is settled first, then an id is looked
// for, and the books are read last.
QString TirelDataService::processQuery(const QString &query, Clock *clock)
{
    const QString q = query.toLower();
    Console::print(QStringLiteral("🔍 Processing query: \"%1\"").arg(query));
    Console::print(QStringLiteral("📂 Current company ID: ") + companyId().value_or(QString()));
    if (containsAny(q,
            {QStringLiteral("funny"), QStringLiteral("message"), QStringLiteral("generate"),
                QStringLiteral("tirel")})) {
        // Asks for both words, so "funny message" goes to the chat service while "message" alone
        // gets the fixed greeting.
        if (q.contains(QStringLiteral("funny")) && q.contains(QStringLiteral("message")))
            return funnyMessage();
        return QStringLiteral("मैं आपकी मदद कर सकता हूं! 😊");
    }
    if (!companyId()) {
        Console::warning(QStringLiteral("No company ID set"));
        static const QStringList topics {QStringLiteral("sales"), QStringLiteral("बिक्री"),
            QStringLiteral("purchase"), QStringLiteral("खरीद"), QStringLiteral("payment"),
            QStringLiteral("भुगतान"), QStringLiteral("stock"), QStringLiteral("स्टॉक"),
            QStringLiteral("account"), QStringLiteral("खाता"), QStringLiteral("gst"),
            QStringLiteral("जीएसटी"), QStringLiteral("report"), QStringLiteral("रिपोर्ट"),
            QStringLiteral("loan")};
        // The topics matter just while no organization is set. They keep an unrelated question
        // from starting an organization lookup and pass it on through sentenceA instead.
        if (!containsAny(q, topics))
            return sentenceA();
        tryAutoInitializeCompanyId();
        // Asked again because the attempt reports its failure to the console and not to the
        // caller.
        if (!companyId())
            return QStringLiteral("कोई company select नहीं है। पहले company open करें।");
    }
    // A failed read in any of the services ends here and becomes part of the reply, so the chat
    // screen gets a text and no exception.
    try {
        return fullDataReply(q, clock);
    } catch (const std::exception &error) {
        return QStringLiteral("डेटा लोड करने में समस्या हुई: ") + QString::fromUtf8(error.what());
    }
}

} // namespace torvane
