#pragma once

#include <QWidget>

class QLabel;

namespace torvane {

// The open organization as a member of the community: its owner's initial and name, its name,
// an online mark and a small statistics card (the messages it has sent, counted in the store;
// the mark and the joining day are examples, marked "Sample"). Follows OrganizationState while
// it is open.
class CommunityProfileScreen : public QWidget
{
    Q_OBJECT

public:
    explicit CommunityProfileScreen(QWidget *parent = nullptr);

signals:
    void messagesCounted();

private:
    void showNames();
    void countSentMessages();

    QLabel *m_initial = nullptr;
    QLabel *m_owner = nullptr;
    QLabel *m_organization = nullptr;
    QLabel *m_sent = nullptr;
};

} // namespace torvane
