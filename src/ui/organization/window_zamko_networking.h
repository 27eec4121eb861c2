#pragma once

#include "core/clock.h"
#include "core/row.h"
#include "ui/organization/chat_source.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimeLine;
class QVariantAnimation;

namespace torvane {

// The networking hub: quick links to the mail access page, the community chat and the
// organization linking screen, a status panel and traffic figures. Only the count of link tiles
// is real; the other figures are marked "Sample", and the scan is a 3 s effect that measures
// nothing.
class WindowZamkoNetworking : public QWidget
{
    Q_OBJECT

public:
    WindowZamkoNetworking(const Row &organization, bool flag, QWidget *parent = nullptr);
    ~WindowZamkoNetworking() override;
    // Under "WindowZamkoNetworking", opened with the organization and false.
    static void registerDestination();

    static QList<ChatSource> sources();
    bool isScanning() const { return m_scanning; }
    void openChatSource(const ChatSource &source);
    void startNetworkScan();

private:
    QWidget *mainContent();
    QWidget *titleCard();
    QWidget *statusCard(
        const QString &label, const QString &value, const QString &icon, bool sample);
    QWidget *actionCard(const QString &label, const QString &icon, const char *tone);
    QWidget *statCard(
        const QString &label, const QString &value, const QString &icon, const QString &trend);
    Clock *clock() const;

    Row m_organization;
    bool m_scanning = false;
    Clock::TimerId m_scanTimer = 0;
    Clock *m_scanClock = nullptr;
    QPushButton *m_scan = nullptr;
    QTimeLine *m_pulse = nullptr;
    QVariantAnimation *m_rotation = nullptr;
};

} // namespace torvane
