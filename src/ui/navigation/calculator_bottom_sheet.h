#pragma once

#include "ui/navigation/calculator_engine.h"

#include <QWidget>

class QGridLayout;
class QLabel;

namespace torvane {

// "Advance Calculator": the four operations and the currency, discount and tax quick modes.
class CalculatorBottomSheet : public QWidget
{
    Q_OBJECT

public:
    explicit CalculatorBottomSheet(QWidget *parent = nullptr);
    static CalculatorBottomSheet *open(QWidget *context);

    const CalculatorEngine &engine() const { return m_engine; }
    // Runs the key with this label on the shown keyboard (as a tap would).
    void press(const QString &label);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuildKeys();
    void refresh();

    CalculatorEngine m_engine;
    QLabel *m_pending;
    QLabel *m_display;
    QGridLayout *m_keys;
    QWidget *m_keyHost;
};

} // namespace torvane
