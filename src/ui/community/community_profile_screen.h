#pragma once

#include <QWidget>

class QLabel;

namespace torvane {

// The open organization as a member of the community: its owner's initial and name, its name,
// an online mark and a small statistics card. Follows OrganizationState while it is open.
class CommunityProfileScreen : public QWidget
{
    Q_OBJECT

public:
    explicit CommunityProfileScreen(QWidget *parent = nullptr);

private:
    void showNames();

    QLabel *m_initial = nullptr;
    QLabel *m_owner = nullptr;
    QLabel *m_organization = nullptr;
};

} // namespace torvane
