#include "ui/workforce/employee_detail_sheets.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/sheet_header.h"
#include "ui/workforce/employee_list_tab.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace torvane {

namespace {

using Line = std::pair<QString, QVariant>;

QWidget *detailRow(const QString &label, const QVariant &value, const QString &glyph)
{
    auto *box = new QFrame;
    box->setObjectName("employeeDetailRow");
    box->setStyleSheet(
        QStringLiteral("#employeeDetailRow{background:#F9FAFB;border-radius:10px;}"));
    auto *row = new QHBoxLayout(box);
    auto *icon = new QLabel(glyph);
    icon->setFixedSize(36, 36);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background:#EDE7F6;color:#6A0DAD;border-radius:8px;"));
    row->addWidget(icon);
    auto *texts = new QVBoxLayout;
    auto *caption = new QLabel(label);
    caption->setStyleSheet(QStringLiteral("color:#6B7280;font-size:12px;"));
    const QString text = value.toString();
    auto *shown = new QLabel(text.isEmpty() ? QStringLiteral("Not Set") : text);
    shown->setObjectName(QStringLiteral("detailValue:") + label);
    shown->setStyleSheet(QStringLiteral("font-size:15px;font-weight:bold;"));
    texts->addWidget(caption);
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    return box;
}

BottomSheet *openSheet(QWidget *context, const QString &title, const QString &glyph,
    const QString &tint, const QList<Line> &lines)
{
    auto *content = new QWidget;
    content->setObjectName("employeeDetailSheet");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(12);
    QHBoxLayout *header = makeSheetHeader(content, title, QStringLiteral("closeEmployeeSheet"));
    auto *badge = new QLabel(glyph);
    badge->setFixedSize(36, 36);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;").arg(tint));
    header->insertWidget(0, badge);
    column->addLayout(header);
    for (const auto &[label, value] : lines)
        column->addWidget(detailRow(label, value, glyph));
    return BottomSheet::open(context, content, {.background = Qt::white});
}

} // namespace

BottomSheet *EmployeeDetailSheets::showSalary(QWidget *context, const Row &employee)
{
    return openSheet(context, QStringLiteral("Salary Information"), QStringLiteral("💰"),
        QStringLiteral("#E8F5E9"),
        {{QStringLiteral("Salary"), EmployeeListTab::rupees(employee.value("salary"))},
            {QStringLiteral("Salary Type"), employee.value("salary_type")},
            {QStringLiteral("Calculation Type"), employee.value("salary_calculation_type")},
            {QStringLiteral("Payment Terms"), employee.value("payment_terms")},
            {QStringLiteral("Current Balance"),
                EmployeeListTab::rupees(employee.value("balance"))}});
}

BottomSheet *EmployeeDetailSheets::showEmployment(QWidget *context, const Row &employee)
{
    return openSheet(context, QStringLiteral("Employment Details"), QStringLiteral("💼"),
        QStringLiteral("#FFF3E0"),
        {{QStringLiteral("Employee Type"), employee.value("employee_type")},
            {QStringLiteral("Position"), employee.value("position")},
            {QStringLiteral("Group Account"), employee.value("group_account")},
            {QStringLiteral("Contractor"), employee.value("contractor")}});
}

BottomSheet *EmployeeDetailSheets::showContact(QWidget *context, const Row &employee)
{
    return openSheet(context, QStringLiteral("Contact Details"), QStringLiteral("📇"),
        QStringLiteral("#F3E5F5"),
        {{QStringLiteral("Email"), employee.value("email")},
            {QStringLiteral("Phone"), employee.value("phone")}});
}

} // namespace torvane
