#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace torvane {

class DigitBoxRow;

// The sheet in front of the data security centre: eight digits of the organization password and
// eight of the signed-in owner's, checked by the service against the stored hashes. A refusal
// empties all sixteen boxes; after repeated failures it says how long the next check waits.
class DataSecurityGateSheet : public QWidget
{
    Q_OBJECT

public:
    DataSecurityGateSheet(QString kbzId, QString ownerId, QWidget *parent = nullptr);

    DigitBoxRow *organizationRow() const { return m_organization; }
    DigitBoxRow *ownerRow() const { return m_owner; }
    void verify();

signals:
    void verified();
    void closeRequested();
    void refused(const QString &message);

private:
    QString m_kbzId;
    QString m_ownerId;
    DigitBoxRow *m_organization;
    DigitBoxRow *m_owner;
    QPushButton *m_verify;
    bool m_checking = false;
};

} // namespace torvane
