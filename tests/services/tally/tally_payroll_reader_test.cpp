/*
 * Checks the payroll parsers on replies given as bytes: employees, attendance entries and payroll
 * figures. Each parser returns a result row, and tallyRecords takes the list out of it under the
 * key named.
 */
#include "services/tally/tally_http_service.h"
#include "support/tally_xml_reader_only.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::tallyRecords;

TEST(TallyPayrollReader, TakesEachEmployeeOnceFromTheFirstKindThatNamesThem)
{
    // EMPLOYEE elements are read before EMP elements, and ledgers come last. Asha therefore gets
    // Stores and 25000 from her EMPLOYEE element although an EMP names her earlier, with sign and
    // comma removed from the salary. Ravi has no details and gets the defaults. Field Staff is
    // left out as a ledger under Expenses, while Meena's group is Salary Payable.
    const RowList employees = tallyRecords(
        TallyHTTPService::parseEmployeesResponse(
            "<ENVELOPE><EMP NAME=\"Asha\"/><EMPLOYEE NAME=\"Asha\"><SALARY>-25,000</SALARY>"
            "<PARENT>Stores</PARENT></EMPLOYEE><EMP>Ravi</EMP>"
            "<LEDGER NAME=\"Field Staff\"><PARENT>Expenses</PARENT></LEDGER>"
            "<LEDGER NAME=\"Meena\"><PARENT>Salary Payable</PARENT>"
            "<OPENINGBALANCE>1,000</OPENINGBALANCE></LEDGER></ENVELOPE>"),
        QStringLiteral("employees"));
    QStringList seen;
    for (const Row &employee : employees)
        seen << QStringLiteral("%1|%2|%3")
                    .arg(employee.value("employeeName").toString(),
                        employee.value("department").toString(),
                        employee.value("salary").toString());
    EXPECT_EQ(
        seen, (QStringList {"Asha|Stores|25000", "Ravi|General|0", "Meena|Salary Payable|1000"}));
}

TEST(TallyPayrollReader, ReadsAttendanceAndPayrollFiguresWithTheirDefaults)
{
    // Overtime is what exceeds eight hours, so 9.5 gives 1.5. Hours that are no number count as 8,
    // hence no overtime. The entry without a name is dropped, and so is the EMPLOYEE element.
    const RowList attendance = tallyRecords(
        TallyHTTPService::parseAttendanceResponse(
            "<ENVELOPE><EMPLOYEE NAME=\"Not this\"/>"
            "<ATTENDANCEENTRY NAME=\"Asha\"><HOURSWORKED>9.5</HOURSWORKED></ATTENDANCEENTRY>"
            "<ATTENDANCEENTRY><EMPLOYEENAME>Ravi</EMPLOYEENAME><HOURS>many</HOURS></"
            "ATTENDANCEENTRY>"
            "<ATTENDANCEENTRY/></ENVELOPE>"),
        QStringLiteral("attendanceRecords"));
    ASSERT_EQ(attendance.size(), 2);
    EXPECT_EQ(attendance[0].value("overtime"), 1.5);
    EXPECT_EQ(attendance[1].value("hoursWorked"), 8.0);
    EXPECT_EQ(attendance[1].value("overtime"), 0.0);
    EXPECT_EQ(attendance[1].value("status"), QStringLiteral("Present"));

    const RowList payroll = tallyRecords(
        TallyHTTPService::parsePayrollSummaryResponse(
            "<ENVELOPE><LEDGER NAME=\"Wages Asha\"><AMOUNT>12,000</AMOUNT></LEDGER></ENVELOPE>"),
        QStringLiteral("payrollRecords"));
    ASSERT_EQ(payroll.size(), 1);
    EXPECT_EQ(payroll[0].value("employeeName"), QStringLiteral("Wages Asha"));
    EXPECT_EQ(payroll[0].value("netSalary"), 12000.0);
}

} // namespace
} // namespace torvane
