#pragma once

#include "core/row.h"
#include "ui/tables/centralized_data_table.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

namespace torvane {

// "Access Control": the organization's chartered accountants (granted or invited, kept in the
// cloud) and the access levels they can be given, the four standard ones and the custom ones.
class AccessControlTab : public QWidget
{
    Q_OBJECT

public:
    explicit AccessControlTab(QString kbzId, QWidget *parent = nullptr);

    void load();
    const RowList &accountants() const { return m_accountants; }
    const RowList &levels() const { return m_levels; }
    QLabel *header() const { return m_header; }
    CentralizedDataTable *table() const { return m_table; }
    void openAddForm();
    void openInviteForm();
    void grantAccess();
    void sendInvitation();
    void confirmRevoke(const Row &accountant);
    // Saves the access level guide (every level with its permissions) as CSV.
    void saveGuide();
    // Opens the custom level sheet; its "Create Access Level" stores the ticked permissions in
    // the order they were ticked.
    QWidget *showCustomLevelSheet();

    static QStringList customPermissions();

signals:
    void loaded();
    void changed(bool ok);
    void guideSaved(bool ok);

private:
    QWidget *formArea();
    CentralizedDataTable::Config accountantsConfig();
    void showFormButtons();
    QWidget *levelCard(const Row &level, bool custom);
    void rebuild();
    QStringList levelNames() const;
    QStringList permissionsOf(const QString &level) const;

    QString m_kbzId;
    RowList m_accountants;
    RowList m_levels;
    QLabel *m_header = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_inviteButton = nullptr;
    CentralizedDataTable *m_table = nullptr;
    QVBoxLayout *m_levelCards = nullptr;
    QWidget *m_addForm = nullptr;
    QWidget *m_inviteForm = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_firm = nullptr;
    QLineEdit *m_phone = nullptr;
    QLineEdit *m_zcaKey = nullptr;
    QComboBox *m_level = nullptr;
    QLineEdit *m_inviteEmail = nullptr;
    QLineEdit *m_inviteKey = nullptr;
    QComboBox *m_inviteLevel = nullptr;
    QTextEdit *m_inviteMessage = nullptr;
};

} // namespace torvane
