#pragma once

#include <QLabel>
#include <QStringList>

namespace torvane {

// The system information page's own messages: one floating bar at a time near the bottom of the
// page, each shown for 2 s on the navigator's clock, later ones waiting their turn, in the
// page's own look.
class SoftwareInfoSnackBar : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kShowMs = 2000;

    explicit SoftwareInfoSnackBar(QWidget *page);

    void post(const QString &text);
    // Every message posted since the page opened, oldest first.
    const QStringList &posted() const { return m_posted; }
    QStringList waiting() const { return m_waiting; }

private:
    void showNext();
    void place();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QStringList m_posted;
    QStringList m_waiting;
    bool m_busy = false;
};

} // namespace torvane
