#pragma once

#include "core/row.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torvane {

// The add-folder sheet of the profile's Folder tab: a name, an optional description and, when
// "Protect Folder" is on, a password of at least 6 characters. "Create Folder" emits the new
// folder map (the typed password under "password", hashed by the service) once the fields pass.
class AddFolderSheet : public QWidget
{
    Q_OBJECT

public:
    explicit AddFolderSheet(QWidget *parent = nullptr);

    // The refusal for the fields as they stand, or nothing when they pass.
    std::optional<QString> refusal() const;
    Row folder(const QString &id) const;
    bool isProtected() const;
    QString folderName() const;

signals:
    void createRequested();

private:
    void setProtected(bool on);

    QLineEdit *m_name;
    QLineEdit *m_description;
    QCheckBox *m_protect;
    QWidget *m_passwordBox;
    QLineEdit *m_password;
    QPushButton *m_eye;
    QPushButton *m_create;
};

} // namespace torvane
