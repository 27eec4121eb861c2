#pragma once

#include "core/row.h"

#include <QWidget>

class QLineEdit;

namespace torvane {

class BottomSheet;

// What the accepting side fills in before a connection is accepted: the group the requester's
// account goes under ("Sundry Debtors" unless another is picked) and a note. "Accept
// Connection" closes the sheet with the group name; "Cancel" closes it without an answer.
class AcceptConnectionSheet : public QWidget
{
    Q_OBJECT

public:
    explicit AcceptConnectionSheet(const Row &request, QWidget *parent = nullptr);
    static BottomSheet *show(QWidget *context, const Row &request);

    QLineEdit *groupField() const { return m_group; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickGroup();

    QLineEdit *m_group;
    QLineEdit *m_note;
};

} // namespace torvane
