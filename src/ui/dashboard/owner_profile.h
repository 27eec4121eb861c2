#pragma once

#include "core/row.h"

#include <QWidget>

#include <optional>

class QStackedWidget;

namespace torvane {

// A read-only page about the owner signed in to the open organization: the initial in a circle,
// the name, the phone and the two ids. The record is the organization's owner record.
class OwnerProfile : public QWidget
{
    Q_OBJECT

public:
    OwnerProfile(QString organizationId, QString ownerId, QWidget *parent = nullptr);

    static void registerDestination();
    bool isLoading() const { return m_loading; }

private:
    void show(const std::optional<Row> &record);
    QWidget *infoCard(const QString &title, const QString &glyph,
        const QList<std::pair<QString, QString>> &rows, const QString &objectName);

    QString m_organizationId;
    QString m_ownerId;
    bool m_loading = true;
    QStackedWidget *m_pages;
};

} // namespace torvane
