#pragma once

#include "core/row.h"

#include <QByteArray>

namespace torvane {

// The payroll side of a Tally reply: employees, attendance, payroll records and cost centres.
// Each operation reads one reply and throws TallyError when it is not well-formed XML.
class TallyPayrollReader
{
public:
    struct Employees
    {
        RowList records;
        // Elements seen before any choice: EMPLOYEE, EMP, LEDGER, DSPACCNAME.
        int employeeElements = 0;
        int empElements = 0;
        int ledgerElements = 0;
        int rowElements = 0;
    };

    // An employee report: EMPLOYEE, EMP, employee-like LEDGER and DSPACCNAME elements, each
    // name once.
    static Employees employees(const QByteArray &reply);
    // The master export: EMPLOYEE elements and employee-like ledgers, each name once.
    static Employees masterEmployees(const QByteArray &reply);
    // ATTENDANCEENTRY elements; without any EMPLOYEE, and without those PAYROLLENTRY elements.
    static RowList attendance(const QByteArray &reply);
    // PAYROLLENTRY elements; without any, salary ledgers; without those, salary vouchers.
    static RowList payroll(const QByteArray &reply);
    // Payroll records of the salary, payroll and wages vouchers among voucher records.
    static RowList payrollOfVouchers(const RowList &vouchers);
    // COSTCENTRE elements; with `unique` each name once.
    static RowList costCentres(const QByteArray &reply, bool unique);
};

} // namespace torvane
