#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace torvane {

// A five-page introduction shown over the dashboard until the account has gone through it once;
// "Continue" on the last page stores that, runs the completion and closes the sheet.
class WelcomeBottomSheet : public QWidget
{
    Q_OBJECT

public:
    struct Feature
    {
        const char *icon;
        const char *title;
        const char *subtitle;
    };
    struct Page
    {
        const char *title;
        QList<Feature> features;
    };
    static const QList<Page> &pages();

    WelcomeBottomSheet(const QString &organizationName, const std::optional<QString> &ownerName,
        std::function<void()> onComplete, QWidget *parent = nullptr);

    int pageIndex() const { return m_page; }

private:
    void showPage();
    void nextFeature();

    std::function<void()> m_onComplete;
    int m_page = 0;
    bool m_finishing = false;
    QLabel *m_pageTitle = nullptr;
    QVBoxLayout *m_items = nullptr;
    QPushButton *m_next = nullptr;
};

// Reads the account's flag and, unless it says seen, opens the sheet over `context` with the
// name from the organization state, else the dashboard's map. Neither a click beside it nor a
// drag closes it; Escape does, without storing the flag.
void showWelcomeBottomSheetIfNeeded(QWidget *context, const QVariantMap &organization);

} // namespace torvane
