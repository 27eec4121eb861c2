#pragma once

#include <QObject>

#include <memory>
#include <vector>

class QKeyEvent;

namespace torvane {

class Navigator;

// Holds the keys typed while a sheet is on its way (a look-up or a short pause before it
// opens) and hands them to the sheet once it is open, so quick typing is neither lost nor taken
// by the page beneath.
//
//   m_keys.holdUntilSheet(navigator);   // a product was chosen; its quantity sheet follows
//   ...                                 // the keys reach the sheet once it is open
class TypeAheadBuffer : public QObject
{
    Q_OBJECT
public:
    explicit TypeAheadBuffer(QObject *parent = nullptr);
    ~TypeAheadBuffer() override;

    // From now on every key typed anywhere in the application waits here, until release() or
    // until the next sheet of `navigator` has opened and taken the focus.
    void holdUntilSheet(Navigator *navigator);
    // Stops holding and sends the waiting keys, in order, to whatever has the focus then.
    void release();
    // Stops holding and forgets the waiting keys.
    void drop();
    bool isHolding() const { return m_holding; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sheetUp();

    bool m_holding = false;
    QMetaObject::Connection m_sheetShown;
    std::vector<std::unique_ptr<QKeyEvent>> m_keys;
};

} // namespace torvane
