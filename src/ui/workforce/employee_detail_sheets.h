#pragma once

#include "core/row.h"

class QWidget;

namespace torvane {

class BottomSheet;

// The three read-only sheets an employee row's chips open. A line without a value reads
// "Not Set".
class EmployeeDetailSheets
{
public:
    static BottomSheet *showSalary(QWidget *context, const Row &employee);
    static BottomSheet *showEmployment(QWidget *context, const Row &employee);
    static BottomSheet *showContact(QWidget *context, const Row &employee);
};

} // namespace torvane
