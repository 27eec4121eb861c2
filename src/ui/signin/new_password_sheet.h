#pragma once

#include "core/row.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace torvane {

class BottomSheet;

// Takes eight new digits for the chosen organization and has the service store their hash; on
// success it closes together with the organization password sheet beneath it.
class NewPasswordSheet : public QWidget
{
    Q_OBJECT

public:
    NewPasswordSheet(Row organization, BottomSheet *passwordSheet, QWidget *parent = nullptr);

    bool busy() const { return m_busy; }

private:
    void updatePassword();

    Row m_organization;
    QList<QLineEdit *> m_fields;
    QPushButton *m_update = nullptr;
    QPointer<BottomSheet> m_passwordSheet;
    bool m_busy = false;
};

} // namespace torvane
