#pragma once

#include "services/organization/organization_creation_service.h"

#include <QList>
#include <QWidget>

class QLabel;
class QProgressBar;
class QTableWidget;

namespace torvane {

class Clock;

// Shown once an organization has been created: walks through what the creation actually wrote
// (the organization's values, its owners, its first year and the default rows with their
// counts), one row every 100 ms, then reports the outcome and moves on to the preview.
class InitializationProgressView : public QWidget
{
    Q_OBJECT

public:
    // Each row shows "Checking" this long, then the next follows after the gap: a short list,
    // since everything it shows is already written.
    static constexpr int kRowShownMs = 70;
    static constexpr int kRowGapMs = 30;

    struct Entry
    {
        QString table;
        QString field;
        QString value;
        bool ok = true; // false: the step failed; the value says why
        QString status = QStringLiteral("pending"); // pending, processing, completed, failed
    };

    static QList<Entry> entriesFor(const OrganizationDraft &draft,
        const OrganizationCreationService::Result &result, const QString &profileError,
        const QDate &today);
    static QString fieldDisplayName(const QString &key);
    static QString categoryDisplayName(const QString &key);

    InitializationProgressView(QList<Entry> entries, const QString &organizationId,
        const QString &organizationName, Clock *clock, QWidget *parent = nullptr);

    void start();
    int completedCount() const;
    bool isFinished() const { return m_finished; }

signals:
    // Every entry has been shown and the pause after the outcome is over.
    void done();

protected:
    void changeEvent(QEvent *event) override;

private:
    void step(int index);
    void finish();
    void redraw();
    void drawRow(int index);

    QList<Entry> m_entries;
    QString m_organizationId;
    QString m_organizationName;
    Clock *m_clock;
    double m_progress = 0;
    bool m_finished = false;
    QLabel *m_title;
    QLabel *m_line;
    QProgressBar *m_bar;
    QLabel *m_percent;
    QLabel *m_count;
    QTableWidget *m_table = nullptr;
    QLabel *m_footer;
};

} // namespace torvane
