#pragma once

#include "core/row.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace torvane {

// The gate between the organization list and the open organization: asks the organization's
// and/or an owner's 8-digit password as the account's settings require and has the services
// check them against the stored hashes. After each wrong attempt the next check waits longer.
class PasswordBottomSheet : public QWidget
{
    Q_OBJECT

public:
    explicit PasswordBottomSheet(Row organization, QWidget *parent = nullptr);

    bool settingsLoading() const { return m_settingsLoading; }
    bool organizationRequired() const { return m_orgRequired; }
    bool ownerRequired() const { return m_ownerRequired; }
    int failures() const { return m_failures; }
    // Milliseconds one second of the growing wait lasts; tests set 0.
    void setDelayUnitMs(int ms) { m_delayUnitMs = ms; }

signals:
    // Emitted with the dashboard's map once the organization has been opened.
    void opened(const Row &organization);

private:
    enum class Outcome { OrgLength, OrgMismatch, OwnerLength, OwnerMismatch, Passed };

    void buildBody();
    QWidget *digitRow(QList<QLineEdit *> &fields, const QString &prefix, bool owner);
    void onDigitChanged(int index, bool owner);
    void requestVerification();
    void verify();
    void applyOutcome(Outcome outcome);
    void openOrganization();
    void flash(const QList<QLineEdit *> &fields);
    // What was wrong with the last try, and the wait the next one will have.
    void tell(const QString &problem, bool withWait);
    static QString entry(const QList<QLineEdit *> &fields);
    static void clear(const QList<QLineEdit *> &fields);
    QString organizationId() const;
    Row selectedOwner() const;

    Row m_organization;
    RowList m_owners;
    int m_selectedOwner = -1;
    bool m_orgRequired = true;
    bool m_ownerRequired = true;
    bool m_settingsLoading = true;
    bool m_checking = false;
    int m_failures = 0;
    int m_delayUnitMs = 1000;
    QList<QLineEdit *> m_orgFields;
    QList<QLineEdit *> m_ownerFields;
    QVBoxLayout *m_body = nullptr;
    QComboBox *m_ownerSelect = nullptr;
    QLabel *m_notice = nullptr;
    QLabel *m_problem = nullptr;
};

} // namespace torvane
