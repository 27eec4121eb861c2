#pragma once

#include "core/row.h"

#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace torvane {

class SoftwareInfoScreen;

// The update tab of the system information page: the running version, the newest published
// release when it is newer, with its offer sheet and the installation through the update
// progress dialog, and every published release with the running one marked current.
class SoftwareInfoUpdateTab : public QWidget
{
    Q_OBJECT

public:
    explicit SoftwareInfoUpdateTab(SoftwareInfoScreen *page);

    // "09:05 today".
    static QString lastCheckedTime(const QDateTime &now);
    // True when the release is newer than the running version.
    static bool offers(const std::optional<Row> &update);
    static bool isMandatory(const Row &update);
    // The release's message (its title), else the card's general text.
    static QString message(const Row &update);
    // The first three lines of the release's notes.
    static QStringList features(const Row &update);

    bool isLoaded() const { return m_pending == 0; }
    void showUpdateDialog(const std::optional<Row> &update);
    void startUpdate(const Row &update);

signals:
    void loaded();

private:
    QWidget *buildHeader();
    QWidget *buildCurrentVersionCard();
    QWidget *buildAvailableCard(const std::optional<Row> &update);
    QWidget *buildOfferCard(const Row &update);
    QWidget *buildUpToDateCard();
    QWidget *buildHistoryItem(const Row &release);
    QWidget *buildOfferSheet(const Row &update);
    void showAvailable(const std::optional<Row> &update);
    void showHistory(const RowList &releases);
    void finishOne();

    SoftwareInfoScreen *m_page;
    QVBoxLayout *m_available = nullptr;
    QVBoxLayout *m_history = nullptr;
    QLabel *m_releaseDate = nullptr;
    int m_pending = 2;
};

} // namespace torvane
