#pragma once

#include "core/row.h"
#include "ui/pickers/picker_frame.h"

#include <functional>

namespace torvane {

class BottomSheet;

// Chooses a broker of the open organization by name. It loads the brokers itself (off the UI
// thread) and keeps only those whose organization_id is the one given, in the order the
// broker service hands them (name Z to A). Search by name or contact; chosen by a click.
class BrokerSelectionBottomSheet : public PickerFrame
{
    Q_OBJECT
public:
    // brokers rows; by default the signed-in account's, and none when nobody is signed in.
    using Loader = std::function<RowList()>;

    static BottomSheet *show(QWidget *context, const QString &title, const QString &organizationId,
        std::function<void(const QString &)> onSelected, Loader loadBrokers = {});

    BrokerSelectionBottomSheet(const QString &title, const QString &organizationId,
        std::function<void(const QString &)> onSelected, Loader loadBrokers = {},
        QWidget *parent = nullptr);

    // The broker maps (name, contact, email, commission_rate, broker_type) of `rows` that
    // belong to `organizationId`, in the rows' order.
    static RowList brokersOf(const RowList &rows, const QString &organizationId);

    bool isLoading() const { return m_loading; }
    QStringList shownNames() const;

protected:
    void searchChanged(const QString &text) override;

private:
    void applyBrokers(const RowList &brokers);
    void redraw();

    QString m_organizationId;
    std::function<void(const QString &)> m_onSelected;
    RowList m_brokers;
    RowList m_shown;
    bool m_loading = true;
};

} // namespace torvane
