/*
 * Derives the dates and the key of the creation form and checks what was typed, with no screen and
 * no store involved. Dates come in and go out as dd-MM-yyyy text, so they pass through readDashed
 * and dashed and are real dates only in between. A check stops at the first problem and returns
 * it, or returns nothing when the input passes, so the order of the tests decides which message
 * the user sees first.
 */
#include "organization_form_rules.h"

#include "default_industries.h"
#include "gstin_check.h"

#include "core/gstin.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace torvane {

namespace {

// Text other than "01-01", an empty one included, counts as the April type.
int firstMonth(const QString &month)
{
    return month == QLatin1String("01-01") ? 1 : 4;
}

// Unreadable text gives an invalid QDate rather than an error, so callers must test isValid()
// before using it.
QDate readDashed(const QString &text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd-MM-yyyy"));
}

QString dashed(const QDate &date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace

QString OrganizationFormRules::firstFinancialYearStart(const QDate &today, const QString &month)
{
    const int m = firstMonth(month);
    // Before the type's first month, the running year began in the previous calendar year:
    // 15-02-2025 gives 01-04-2024 for "01-04". For "01-01" no month is below 1, so the same day
    // gives 01-01-2025.
    const int year = today.month() < m ? today.year() - 1 : today.year();
    return dashed(QDate(year, m, 1));
}

QString OrganizationFormRules::startForType(
    const QString &start, const QString &month, const QDate &today)
{
    const QDate current = readDashed(start);
    // The typed day and month are dropped: 15-08-2023 becomes 01-04-2023 when the type is "01-04"
    // and 01-01-2023 when it is "01-01".
    const int year = current.isValid() ? current.year() : today.year();
    return dashed(QDate(year, firstMonth(month), 1));
}

QString OrganizationFormRules::startForPickedDate(const QDate &picked, const QString &month)
{
    return dashed(QDate(picked.year(), firstMonth(month), 1));
}

QString OrganizationFormRules::financialYearEnd(
    const QString &start, const QString &month, const QDate &today)
{
    const QDate from = readDashed(start);
    // The year is added before the day is taken off: 01-04-2024 goes to 01-04-2025 and then to
    // 31-03-2025. The type plays no part once the start is readable.
    if (from.isValid())
        return dashed(from.addYears(1).addDays(-1));
    if (firstMonth(month) == 4)
        return QStringLiteral("31-03-%1").arg(today.year() + 1);
    return QStringLiteral("31-12-%1").arg(today.year());
}

QString OrganizationFormRules::isoDate(const QString &text)
{
    const QDate date = readDashed(text);
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString OrganizationFormRules::zcaKey(
    const QString &industry, const QString &organizationName, int year)
{
    // Other industries get an empty key, and no random numbers are drawn for them.
    if (industry != DefaultIndustries::kCharteredAccountant)
        return {};
    QString name = organizationName.trimmed().toUpper();
    // Inner whitespace goes too, so "Rao Mehta" becomes RAOMEHTA and the key holds no gaps.
    name.remove(QRegularExpression(QStringLiteral("\\s")));
    QRandomGenerator *random = QRandomGenerator::system();
    // The upper bound is exclusive, which gives 1 to 999. The number is not padded, so 7 followed
    // by the letters QK ends the key in "7QK".
    const int number = int(random->bounded(1, 1000));
    QString letters;
    for (int i = 0; i < 2; ++i)
        letters += QChar(u'A' + int(random->bounded(26)));
    return QStringLiteral("ZCA/%1_ZAMKO_%2_%3%4")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(name)
        .arg(number)
        .arg(letters);
}

std::optional<OrganizationFormRules::Failure> OrganizationFormRules::checkOrganizationInfo(
    const OrganizationDraft &draft)
{
    // Trimming first makes a name of spaces count as missing.
    if (draft.organizationName.trimmed().isEmpty())
        return Failure {QStringLiteral("Organization name is required."), Field::OrganizationName};
    if (draft.telNo.trimmed().isEmpty())
        return Failure {QStringLiteral("Phone number is required."), Field::Phone};
    return std::nullopt;
}

std::optional<OrganizationFormRules::Failure> OrganizationFormRules::checkIndustryDetails(
    const OrganizationDraft &draft)
{
    if (draft.industryType == DefaultIndustries::kRestaurant
        && draft.fssaiLicenseNumber.trimmed().isEmpty())
        return Failure {QStringLiteral("FSSAI License Number is required for Restaurant industry."),
            Field::Fssai};
    return std::nullopt;
}

std::optional<OrganizationFormRules::Failure> OrganizationFormRules::checkGst(
    const OrganizationDraft &draft)
{
    const QString gstin = draft.gstinNumber.trimmed();
    // An organization without a GSTIN skips the PAN and category tests as well.
    if (gstin.isEmpty())
        return std::nullopt;
    const auto fail = [](const QString &message) { return Failure {message, Field::Gstin}; };
    // Form and state are tested first, because the PAN comparison below cuts its part out of the
    // GSTIN.
    if (const auto problem = GstinCheck::problem(gstin, draft.state))
        return fail(*problem);
    const QString pan = draft.panNumber.trimmed();
    // The PAN is optional, so it is compared only when typed, and the match is exact.
    if (!pan.isEmpty() && pan != Gstin::pan(gstin))
        return fail(QStringLiteral("The PAN inside the GSTIN (%1) differs from the PAN Number %2.")
                        .arg(Gstin::pan(gstin), pan));
    if (draft.gstCategory == QLatin1String("Unregistered"))
        return fail(QStringLiteral(
            "An unregistered business has no GSTIN: clear it or choose another GST category."));
    return std::nullopt;
}

bool OrganizationFormRules::gstEnabled(const OrganizationDraft &draft)
{
    // Tests only that a GSTIN is present, not that it is valid; checkGst does that. An empty
    // category counts as GST off here, although checkGst lets it pass.
    return !draft.gstinNumber.trimmed().isEmpty() && !draft.gstCategory.isEmpty()
        && draft.gstCategory != QLatin1String("Unregistered");
}

std::optional<OrganizationFormRules::Failure> OrganizationFormRules::checkOwners(
    const QList<OwnerDraft> &owners)
{
    // An empty list passes. Owners are checked in form order, and the messages number them from 1.
    for (int i = 0; i < owners.size(); ++i) {
        const OwnerDraft &owner = owners[i];
        const int n = i + 1;
        if (owner.name.trimmed().isEmpty())
            return Failure {QStringLiteral("Owner %1 name is required.").arg(n)};
        if (owner.phone.trimmed().isEmpty())
            return Failure {QStringLiteral("Owner %1 phone number is required.").arg(n)};
        static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
        // Only the tested copy is trimmed; the draft keeps the password as typed.
        if (!eightDigits.match(owner.password.trimmed()).hasMatch())
            return Failure {QStringLiteral("Owner %1 password must be 8 digits.").arg(n)};
    }
    return std::nullopt;
}

std::optional<QString> OrganizationFormRules::credentialsProblem(
    const QString &email, const QString &accountPassword, const QString &organizationPassword)
{
    const QString opening = QStringLiteral("Please fill all fields correctly.");
    if (email.trimmed().isEmpty())
        return opening + QStringLiteral(" Duroriro Email is empty.");
    if (accountPassword.trimmed().isEmpty())
        return opening + QStringLiteral(" Email Password is empty.");
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    // The size reported below is taken after trimming, so " 12345 " is told it has 5.
    const QString digits = organizationPassword.trimmed();
    if (!eightDigits.match(digits).hasMatch())
        return opening
            + QStringLiteral(" 8-Digit Organization Password needs 8 digits (it has %1).")
                  .arg(digits.size());
    return std::nullopt;
}

bool OrganizationFormRules::credentialsComplete(
    const QString &email, const QString &accountPassword, const QString &organizationPassword)
{
    // Built on the same test as the message, so the two cannot disagree about whether the sheet is
    // complete.
    return !credentialsProblem(email, accountPassword, organizationPassword);
}

} // namespace torvane
