/*
 * Turns a reply into rows for employees, attendance, payroll and cost centres. Each reading method
 * registers handlers on a walker by element name, walks the reply once and returns what the
 * handlers gathered. Where several kinds of element can carry the same record, each kind fills its
 * own list, and the lists are merged or one is chosen after the walk, so that rank goes by kind of
 * element and not by place in the reply. The handlers refer to locals of the method, so the walk
 * has to finish inside it. `payrollOfVouchers` works on voucher rows already read and needs no
 * walker.
 */
#include "tally_payroll_reader.h"

#include "tally_number.h"
#include "tally_xml_walker.h"

#include <QSet>

namespace torvane {

namespace {

const QString kCreatedBy = QStringLiteral("tally_http_sync");

Row employee(
    const QString &name, const QString &department, const QString &designation, double salary)
{
    return {{QStringLiteral("employeeName"), name}, {QStringLiteral("department"), department},
        {QStringLiteral("designation"), designation}, {QStringLiteral("salary"), salary},
        {QStringLiteral("status"), QStringLiteral("Active")},
        {QStringLiteral("createdBy"), kCreatedBy}};
}

// A salary without grouping commas and without its sign: never negative.
double salaryOf(const std::optional<QString> &text)
{
    // All hyphens go, so "-25,000.00" is read as 25000. What is left must be a number from end to
    // end: "25000 Dr" gives 0, as a missing text does.
    return TallyNumber::decimalOr(text.value_or(QStringLiteral("0")).remove(u',').remove(u'-'), 0);
}

// Only the text is lowered, so the words must be given in lower case. They match anywhere inside
// it: "employee" is found in "Ex-Employees A/c".
bool containsAny(const QString &text, std::initializer_list<const char *> words)
{
    const QString lower = text.toLower();
    for (const char *word : words)
        if (lower.contains(QLatin1String(word)))
            return true;
    return false;
}

// A ledger under an employee, salary or wages group, or named after employees.
bool employeeLike(const TallyXmlNode &ledger, bool staffToo)
{
    // `staffToo` widens only the test of the name; the words for the parent are the same either
    // way. A ledger "Staff Welfare" under "Indirect Expenses" passes with it and fails without it.
    const QString parent = ledger.parentName().value_or(QString());
    const QString name = ledger.attributeOr(QStringLiteral("NAME"));
    return containsAny(parent, {"employee", "salary", "wages"})
        || (staffToo ? containsAny(name, {"employee", "staff"}) : containsAny(name, {"employee"}));
}

// An empty parent counts as a missing one here; `value_or` alone would let the empty text through
// as the department.
QString parentOr(const TallyXmlNode &node, const QString &fallback)
{
    const QString parent = node.parentName().value_or(QString());
    return parent.isEmpty() ? fallback : parent;
}

// The order of `passes` is the order of rank: the first row with a name is kept whole and later
// ones are dropped, not merged into it. Names are compared exactly, so a difference in case makes
// two rows. Rows without a name are left out.
RowList unique(const std::initializer_list<const RowList *> passes, const QString &key)
{
    RowList out;
    QSet<QString> taken;
    for (const RowList *pass : passes)
        for (const Row &row : *pass) {
            const QString name = row.value(key).toString();
            if (name.isEmpty() || taken.contains(name))
                continue;
            taken.insert(name);
            out.append(row);
        }
    return out;
}

// Serves three kinds of element, which is why the name, the date and the status each have a second
// place to come from. A record without a name is still built here; `collect` drops it.
Row attendanceRecord(const TallyXmlNode &node)
{
    const QString hoursText
        = node.firstChildText({QStringLiteral("HOURSWORKED"), QStringLiteral("HOURS")})
              .value_or(QStringLiteral("8"));
    // An unreadable figure counts as 8 hours just as a missing one does. Overtime is what goes
    // beyond 8: 10.5 hours give 2.5, and 6 hours give 0, not -2.
    const double hours = TallyNumber::decimalOr(hoursText, 8);
    return {{QStringLiteral("employeeName"),
                node.childText(QStringLiteral("EMPLOYEENAME"))
                    .value_or(node.attributeOr(QStringLiteral("NAME")))},
        {QStringLiteral("attendanceDate"),
            node.firstChildText({QStringLiteral("ATTENDANCEDATE"), QStringLiteral("DATE")})
                .value_or(QString())},
        {QStringLiteral("hoursWorked"), hours},
        {QStringLiteral("status"),
            node.firstChildText({QStringLiteral("STATUS"), QStringLiteral("ATTENDANCESTATUS")})
                .value_or(QStringLiteral("Present"))},
        {QStringLiteral("overtime"), hours > 8 ? hours - 8 : 0.0}};
}

Row payrollRecord(const TallyXmlNode &node)
{
    // `payroll` sends PAYROLLENTRY, LEDGER and VOUCHER elements through here, so the name is
    // looked for in three places, and the first one present wins.
    const QString name
        = node.childText(QStringLiteral("EMPLOYEENAME"))
              .value_or(
                  node.attribute(QStringLiteral("NAME"))
                      .value_or(node.childText(QStringLiteral("LEDGERNAME")).value_or(QString())));
    // Kept as text because it also stands in for a missing NETSALARY below. That fallback is the
    // basic figure itself, with allowances and deductions not worked in.
    const QString basic
        = node.firstChildText({QStringLiteral("BASICSALARY"), QStringLiteral("AMOUNT")})
              .value_or(QStringLiteral("0"));
    // Unlike `salaryOf`, this keeps the sign: "-1,500.00" gives -1500. A text that is not a number
    // gives 0.
    const auto amount
        = [](const QString &text) { return TallyNumber::decimalOr(QString(text).remove(u','), 0); };
    return {{QStringLiteral("employeeName"), name}, {QStringLiteral("basicSalary"), amount(basic)},
        {QStringLiteral("allowances"),
            amount(node.childText(QStringLiteral("ALLOWANCES")).value_or(QStringLiteral("0")))},
        {QStringLiteral("deductions"),
            amount(node.childText(QStringLiteral("DEDUCTIONS")).value_or(QStringLiteral("0")))},
        {QStringLiteral("netSalary"),
            amount(node.childText(QStringLiteral("NETSALARY")).value_or(basic))},
        {QStringLiteral("payrollDate"),
            node.firstChildText({QStringLiteral("PAYROLLDATE"), QStringLiteral("DATE")})
                .value_or(QString())},
        {QStringLiteral("status"), QStringLiteral("Processed")}};
}

// Appends the record of each element of that name whose record carries a name under `key`.
void collect(TallyXmlWalker &walker, const QString &element, RowList &into,
    Row (*record)(const TallyXmlNode &), const QString &key)
{
    // `into` is held by reference and must outlive the walk, while `record` and `key` are copied
    // into the handler.
    walker.on(element, [&into, record, key](const TallyXmlNode &node) {
        Row row = record(node);
        if (!row.value(key).toString().isEmpty())
            into.append(std::move(row));
    });
}

} // namespace

// The four lists are ranked EMPLOYEE, EMP, LEDGER, DSPACCNAME: a name found both as an EMPLOYEE
// and as a ledger keeps the department and salary of the EMPLOYEE. The counters take in elements
// whose row is later dropped, so a caller can tell a reply without such elements from one whose
// elements gave no record.
TallyPayrollReader::Employees TallyPayrollReader::employees(const QByteArray &reply)
{
    Employees out;
    RowList employees, emps, ledgers, rows;
    TallyXmlWalker walker;
    walker.on(QStringLiteral("EMPLOYEE"), [&](const TallyXmlNode &node) {
        ++out.employeeElements;
        // DEPARTMENT is asked for first and PARENT stands in for it; "General" is used only when
        // neither is there.
        const auto department
            = node.firstChildText({QStringLiteral("DEPARTMENT"), QStringLiteral("PARENT")});
        employees.append(employee(node.attributeOr(QStringLiteral("NAME")),
            department.value_or(QStringLiteral("General")),
            node.childText(QStringLiteral("DESIGNATION")).value_or(QStringLiteral("Employee")),
            salaryOf(node.firstChildText(
                {QStringLiteral("SALARY"), QStringLiteral("OPENINGBALANCE")}))));
    });
    walker.on(QStringLiteral("EMP"), [&](const TallyXmlNode &node) {
        ++out.empElements;
        // An EMP without a NAME attribute has its name as its text. No department or salary is
        // read from it, so these rows carry the defaults and rank below EMPLOYEE rows.
        emps.append(employee(node.attribute(QStringLiteral("NAME")).value_or(node.innerText()),
            QStringLiteral("General"), QStringLiteral("Employee"), 0));
    });
    walker.on(QStringLiteral("LEDGER"), [&](const TallyXmlNode &node) {
        ++out.ledgerElements;
        // The count above comes before this test, so `ledgerElements` covers ledgers that have
        // nothing to do with employees too.
        if (employeeLike(node, false))
            ledgers.append(employee(node.attributeOr(QStringLiteral("NAME")),
                parentOr(node, QStringLiteral("General")), QStringLiteral("Employee"),
                salaryOf(node.childText(QStringLiteral("OPENINGBALANCE")))));
    });
    walker.on(QStringLiteral("DSPACCNAME"), [&](const TallyXmlNode &node) {
        ++out.rowElements;
        const QString name = node.childText(QStringLiteral("DSPDISPNAME")).value_or(QString());
        // A report row gives only a display name, so that name alone decides, and the salary is 0.
        if (containsAny(name, {"employee"}))
            rows.append(employee(name, QStringLiteral("General"), QStringLiteral("Employee"), 0));
    });
    walker.walk(reply);
    out.records = unique({&employees, &emps, &ledgers, &rows}, QStringLiteral("employeeName"));
    return out;
}

// Differs from `employees` in three ways: the department of an EMPLOYEE is its parent, with
// "Employees" when there is none; ledgers named after staff are let in; and EMP and DSPACCNAME are
// not read, so their counters stay 0.
TallyPayrollReader::Employees TallyPayrollReader::masterEmployees(const QByteArray &reply)
{
    Employees out;
    RowList employees, ledgers;
    TallyXmlWalker walker;
    walker.on(QStringLiteral("EMPLOYEE"), [&](const TallyXmlNode &node) {
        ++out.employeeElements;
        employees.append(employee(node.attributeOr(QStringLiteral("NAME")),
            node.parentName().value_or(QStringLiteral("Employees")), QStringLiteral("Employee"),
            salaryOf(node.childText(QStringLiteral("OPENINGBALANCE")))));
    });
    walker.on(QStringLiteral("LEDGER"), [&](const TallyXmlNode &node) {
        ++out.ledgerElements;
        if (employeeLike(node, true))
            ledgers.append(employee(node.attributeOr(QStringLiteral("NAME")),
                parentOr(node, QStringLiteral("General")), QStringLiteral("Employee"),
                salaryOf(node.childText(QStringLiteral("OPENINGBALANCE")))));
    });
    walker.walk(reply);
    out.records = unique({&employees, &ledgers}, QStringLiteral("employeeName"));
    return out;
}

// All three kinds are gathered in one walk, since which of them the reply holds is known only at
// its end.
RowList TallyPayrollReader::attendance(const QByteArray &reply)
{
    RowList entries, employees, payroll;
    TallyXmlWalker walker;
    const QString key = QStringLiteral("employeeName");
    collect(walker, QStringLiteral("ATTENDANCEENTRY"), entries, attendanceRecord, key);
    collect(walker, QStringLiteral("EMPLOYEE"), employees, attendanceRecord, key);
    collect(walker, QStringLiteral("PAYROLLENTRY"), payroll, attendanceRecord, key);
    int seen[3] = {0, 0, 0};
    // These counting handlers share an element name with those of `collect`, so both handlers of a
    // name have to run. The count is kept apart because `collect` leaves out records without a
    // name.
    walker.on(QStringLiteral("ATTENDANCEENTRY"), [&](const TallyXmlNode &) { ++seen[0]; });
    walker.on(QStringLiteral("EMPLOYEE"), [&](const TallyXmlNode &) { ++seen[1]; });
    walker.walk(reply);
    // The choice goes by elements seen, not by rows kept: if ATTENDANCEENTRY elements are there
    // but none has a name, the result is empty and the EMPLOYEE rows are not used.
    return seen[0] ? entries : seen[1] ? employees : payroll;
}

RowList TallyPayrollReader::payroll(const QByteArray &reply)
{
    RowList entries, ledgers, vouchers;
    int seen[3] = {0, 0, 0};
    TallyXmlWalker walker;
    const QString key = QStringLiteral("employeeName");
    walker.on(QStringLiteral("PAYROLLENTRY"), [&](const TallyXmlNode &) { ++seen[0]; });
    collect(walker, QStringLiteral("PAYROLLENTRY"), entries, payrollRecord, key);
    walker.on(QStringLiteral("LEDGER"), [&](const TallyXmlNode &node) {
        if (!containsAny(node.attributeOr(QStringLiteral("NAME")), {"salary", "wages", "employee"}))
            return;
        // Counted only after the test of the name, so a ledger such as "Sales" does not keep the
        // salary vouchers from being used. A matching ledger counts even if its record is then
        // dropped.
        ++seen[1];
        if (Row row = payrollRecord(node); !row.value(key).toString().isEmpty())
            ledgers.append(row);
    });
    walker.on(QStringLiteral("VOUCHER"), [&](const TallyXmlNode &node) {
        if (!containsAny(node.attributeOr(QStringLiteral("VCHTYPE")), {"salary", "payroll"}))
            return;
        if (Row row = payrollRecord(node); !row.value(key).toString().isEmpty())
            vouchers.append(row);
    });
    walker.walk(reply);
    // One list is returned alone and the kinds are not mixed, so pay that shows up both as an
    // entry and as a voucher is not listed twice.
    return seen[0] ? entries : seen[1] ? ledgers : vouchers;
}

// Yields one record per matching voucher and does not merge by name: two salary vouchers for the
// same party give two records.
RowList TallyPayrollReader::payrollOfVouchers(const RowList &vouchers)
{
    RowList out;
    for (const Row &voucher : vouchers) {
        if (!containsAny(voucher.value(QStringLiteral("voucher_type")).toString(),
                {"salary", "payroll", "wages"}))
            continue;
        // The voucher's total serves as both basic and net salary, with allowances and deductions
        // at 0, so a total of 30000 gives 30000 for each of the two.
        const double total = voucher.value(QStringLiteral("total_amount"), 0.0).toDouble();
        // "Employee" stands in only when the row has no `party_name` key; a name that is there but
        // empty stays empty.
        out.append({{QStringLiteral("employeeName"),
                        voucher.value(QStringLiteral("party_name"), QStringLiteral("Employee"))
                            .toString()},
            {QStringLiteral("basicSalary"), total}, {QStringLiteral("allowances"), 0.0},
            {QStringLiteral("deductions"), 0.0}, {QStringLiteral("netSalary"), total},
            {QStringLiteral("payrollDate"),
                voucher.value(QStringLiteral("voucher_date"), QString()).toString()},
            {QStringLiteral("status"), QStringLiteral("Processed")}});
    }
    return out;
}

RowList TallyPayrollReader::costCentres(const QByteArray &reply, bool unique)
{
    RowList out;
    QSet<QString> taken;
    TallyXmlWalker walker;
    walker.on(QStringLiteral("COSTCENTRE"), [&](const TallyXmlNode &node) {
        const QString name = node.attributeOr(QStringLiteral("NAME"));
        // Names are noted in `taken` either way but looked up only with `unique`, where the first
        // element of a name wins. Without it, repeated names give repeated rows.
        if (name.isEmpty() || (unique && taken.contains(name)))
            return;
        taken.insert(name);
        // `unique` also decides the category: CATEGORY is read only when it is set, and otherwise
        // the row says "General" whatever the element holds.
        out.append({{QStringLiteral("costCenterName"), name},
            {QStringLiteral("parentCostCenter"),
                node.parentName().value_or(QStringLiteral("Primary"))},
            {QStringLiteral("category"),
                unique
                    ? node.childText(QStringLiteral("CATEGORY")).value_or(QStringLiteral("General"))
                    : QStringLiteral("General")},
            {QStringLiteral("isActive"), true}, {QStringLiteral("createdBy"), kCreatedBy}});
    });
    walker.walk(reply);
    return out;
}

} // namespace torvane
