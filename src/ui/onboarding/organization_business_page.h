#pragma once

#include "services/organization/organization_draft.h"
#include "services/organization/organization_form_rules.h"

#include <QDate>
#include <QWidget>

#include <functional>

namespace torvane {

class CentralizedTextField;

// Step 0 of the creation wizard: identity, address, contact, financial year, GST, and the CA or
// restaurant section the industry calls for. It holds its values and hands them out as a draft.
class OrganizationBusinessPage : public QWidget
{
    Q_OBJECT

public:
    explicit OrganizationBusinessPage(QWidget *parent = nullptr);

    // The page's values; owners are left empty.
    OrganizationDraft draft() const;
    void setDraft(const OrganizationDraft &draft);
    void focusField(OrganizationFormRules::Field field);

    void chooseIndustry(const QString &name);
    void chooseState(const QString &name);
    void chooseFinancialYearType(const QString &month);
    void chooseGstCategory(const QString &category);
    void chooseRegistrationType(const QString &type);
    void chooseMembership(const QString &type);
    void pickStartDate(const QDate &date);
    // A new CA key from the current name (empty unless the industry is the CA one).
    void regenerateZcaKey();

    // "Today" for the financial-year rules; tests fix it.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }
    QDate today() const { return m_today(); }

signals:
    void industryChanged(const QString &name);

private:
    CentralizedTextField *text(const char *objectName) const;
    void openOptions(const QString &title, const QList<QPair<QString, QString>> &options,
        const std::function<void(const QString &)> &onChosen);
    void openDatePicker();
    void refresh();

    OrganizationDraft m_values; // the picked (non-typed) values
    std::function<QDate()> m_today;
    QWidget *m_caSection = nullptr;
    QWidget *m_restaurantSection = nullptr;
};

} // namespace torvane
