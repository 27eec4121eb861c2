#pragma once

#include "services/organization/organization_draft.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace torvane {

class CentralizedTextField;

// Step 1 of the creation wizard: one panel per owner (name, phone, 8-digit access password with
// an eye button), "Add More Owner", and "Remove Owner" on every panel but the first.
class OwnerPanelsPage : public QWidget
{
    Q_OBJECT

public:
    explicit OwnerPanelsPage(QWidget *parent = nullptr);

    QList<OwnerDraft> owners() const;
    // Keeps at least one panel; a missing id is drawn anew.
    void setOwners(const QList<OwnerDraft> &owners);
    int ownerCount() const { return int(m_panels.size()); }
    void addOwner();
    void removeOwner(int index);
    // Empties every password field once the creation has hashed them.
    void clearPasswords();

    static QString newOwnerId();

private:
    struct Panel
    {
        QWidget *card;
        CentralizedTextField *name;
        CentralizedTextField *phone;
        CentralizedTextField *password;
        QString id;
    };
    Panel makePanel(const OwnerDraft &owner);
    void renumber();

    QVBoxLayout *m_list;
    QList<Panel> m_panels;
};

} // namespace torvane
