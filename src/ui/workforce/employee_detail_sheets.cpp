/*
 * Turns parts of an employee row into read-only bottom sheets. Each public method picks its title,
 * glyph, tint and list of label and value pairs, and openSheet() lays them out under a common
 * header and opens the sheet. The values are read once when the sheet is built, so a later change
 * to the employee does not reach an open sheet.
 */
#include "ui/workforce/employee_detail_sheets.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"
#include "ui/workforce/employee_list_tab.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace torvane {

namespace {

using Line = std::pair<QString, QVariant>;

// A null value converts to an empty string, so missing and blank values are treated alike.
QWidget *detailRow(const QString &label, const QVariant &value, const QString &glyph)
{
    auto *box = new QFrame;
    box->setObjectName("employeeDetailRow");
    box->setProperty("look", "softBox");
    auto *row = new QHBoxLayout(box);
    auto *icon = new GlyphLabel(glyph);
    icon->setFixedSize(36, 36);
    icon->setAlignment(Qt::AlignCenter);
    icon->setProperty("look", "iconTile");
    icon->setProperty("wash", "brand");
    row->addWidget(icon);
    auto *texts = new QVBoxLayout;
    auto *caption = TextLook::label(label, TypeScale::Size::Small, "muted");
    const QString text = value.toString();
    auto *shown = new GlyphLabel(text.isEmpty() ? QStringLiteral("Not Set") : text);
    // The label is part of the object name, which lets one value be found among rows that are
    // otherwise named the same, such as "detailValue:Email".
    shown->setObjectName(QStringLiteral("detailValue:") + label);
    TextLook::set(shown, TypeScale::Size::Subtitle, "text", true);
    texts->addWidget(caption);
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    return box;
}

// The glyph serves twice, as the badge in the header and as the icon of each line, while the tint
// colours only the badge.
BottomSheet *openSheet(QWidget *context, const QString &title, const QString &glyph,
    const char *tint, const QList<Line> &lines)
{
    auto *content = new QWidget;
    content->setObjectName("employeeDetailSheet");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(12);
    QHBoxLayout *header = makeSheetHeader(content, title, QStringLiteral("closeEmployeeSheet"));
    auto *badge = new GlyphLabel(glyph);
    badge->setFixedSize(36, 36);
    badge->setAlignment(Qt::AlignCenter);
    badge->setProperty("look", "iconTile");
    badge->setProperty("wash", tint);
    // makeSheetHeader() has already filled the header, so the badge is inserted at index 0 to
    // stand before the rest.
    header->insertWidget(0, badge);
    column->addLayout(header);
    for (const auto &[label, value] : lines)
        column->addWidget(detailRow(label, value, glyph));
    // The caller gets the sheet that open() returns and can watch it from there.
    return BottomSheet::open(context, content, {.background = AppTheme::Role::Card});
}

} // namespace

BottomSheet *EmployeeDetailSheets::showSalary(QWidget *context, const Row &employee)
{
    // Salary and balance go through rupees() first, so their lines show whatever text it makes of
    // a missing amount; the "Not Set" wording applies to them only if that text is empty.
    return openSheet(context, QStringLiteral("Salary Information"), QStringLiteral("💰"), "positive",
        {{QStringLiteral("Salary"), EmployeeListTab::rupees(employee.value("salary"))},
            {QStringLiteral("Salary Type"), employee.value("salary_type")},
            {QStringLiteral("Calculation Type"), employee.value("salary_calculation_type")},
            {QStringLiteral("Payment Terms"), employee.value("payment_terms")},
            {QStringLiteral("Current Balance"),
                EmployeeListTab::rupees(employee.value("balance"))}});
}

BottomSheet *EmployeeDetailSheets::showEmployment(QWidget *context, const Row &employee)
{
    // The contractor and the group account are both listed whatever the employee type is, so one
    // that does not apply reads "Not Set".
    return openSheet(context, QStringLiteral("Employment Details"), QStringLiteral("💼"), "warning",
        {{QStringLiteral("Employee Type"), employee.value("employee_type")},
            {QStringLiteral("Position"), employee.value("position")},
            {QStringLiteral("Group Account"), employee.value("group_account")},
            {QStringLiteral("Contractor"), employee.value("contractor")}});
}

BottomSheet *EmployeeDetailSheets::showContact(QWidget *context, const Row &employee)
{
    return openSheet(context, QStringLiteral("Contact Details"), QStringLiteral("📇"), "brand",
        {{QStringLiteral("Email"), employee.value("email")},
            {QStringLiteral("Phone"), employee.value("phone")}});
}

} // namespace torvane
