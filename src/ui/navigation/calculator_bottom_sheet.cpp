/*
 * Draws the calculator sheet and turns taps and typed keys into calls on its CalculatorEngine.
 * Both ways in meet at press, which picks the engine call by the key's label and then has refresh
 * copy the engine's two lines of text into the labels. The sheet does no arithmetic of its own.
 * The mode buttons switch the engine's mode and have the key grid laid out anew for it, while the
 * number on display stays.
 */
#include "ui/navigation/calculator_bottom_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/sheet_header.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

using Mode = CalculatorEngine::Mode;

// Key labels by row, from top to bottom. A label doubles as a command, since press compares it as
// text, so one changed here must change there too. The last row has three keys, and rebuildKeys
// widens its first one to fill the four columns.
QList<QStringList> keyRows(Mode mode)
{
    switch (mode) {
    case Mode::Currency:
        return {{"C", "USD", "EUR", "GBP"}, {"7", "8", "9", "AED"}, {"4", "5", "6", "JPY"},
            {"1", "2", "3", "CAD"}, {"0", ".", "⌫"}};
    case Mode::Discount:
        return {{"C", "10%", "20%", "25%"}, {"7", "8", "9", "50%"}, {"4", "5", "6", "-Disc"},
            {"1", "2", "3", "Final"}, {"0", ".", "⌫"}};
    case Mode::Tax:
        return {{"C", "5%", "12%", "18%"}, {"7", "8", "9", "28%"}, {"4", "5", "6", "+Tax"},
            {"1", "2", "3", "-Tax"}, {"0", ".", "⌫"}};
    case Mode::Normal:
        break;
    }
    return {{"C", "÷", "×", "⌫"}, {"7", "8", "9", "-"}, {"4", "5", "6", "+"}, {"1", "2", "3", "="},
        {"0", ".", "="}};
}

} // namespace

CalculatorBottomSheet::CalculatorBottomSheet(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("calculatorBottomSheet");
    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(this);
    column->addLayout(
        makeSheetHeader(this, QStringLiteral("🧮  Advance Calculator"), "calculatorClose"));
    auto *modes = new QHBoxLayout;
    const struct
    {
        const char *name;
        const char *label;
        const char *fill;
        Mode mode;
    } buttons[] = {
        {"calcModeTax", "Tax Calculate", "positive", Mode::Tax},
        {"calcModeDiscount", "Discount", "warning", Mode::Discount},
        {"calcModeCurrency", "Currency", "link", Mode::Currency},
    };
    for (const auto &entry : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(entry.label), this);
        button->setObjectName(entry.name);
        // Without focus of its own, a clicked button leaves the keyboard with the sheet, so typing
        // goes on working.
        button->setFocusPolicy(Qt::NoFocus);
        button->setProperty("look", "calcMode");
        button->setProperty("fill", entry.fill);
        const Mode mode = entry.mode;
        connect(button, &QPushButton::clicked, this, [this, mode] {
            m_engine.toggleMode(mode);
            rebuildKeys();
            refresh();
        });
        modes->addWidget(button);
    }
    column->addLayout(modes);
    m_pending = new GlyphLabel(this);
    m_pending->setObjectName("calculatorPending");
    m_pending->setAlignment(Qt::AlignRight);
    m_display = new GlyphLabel(this);
    m_display->setObjectName("calculatorDisplay");
    m_display->setAlignment(Qt::AlignRight);
    m_display->setProperty("look", "calcDisplay");
    column->addWidget(m_pending);
    column->addWidget(m_display);
    m_keyHost = new QWidget(this);
    m_keys = new QGridLayout(m_keyHost);
    column->addWidget(m_keyHost, 1);
    // Both need what was made above: rebuildKeys fills m_keys, refresh writes to m_pending and
    // m_display.
    rebuildKeys();
    refresh();
}

CalculatorBottomSheet *CalculatorBottomSheet::open(QWidget *context)
{
    auto *calculator = new CalculatorBottomSheet;
    if (!BottomSheet::open(context, calculator))
        return nullptr;
    // Key events go to the focused widget, so typing works at once only with this.
    calculator->setFocus();
    return calculator;
}

void CalculatorBottomSheet::rebuildKeys()
{
    // takeAt hands over the layout item, but deleting that leaves its widget alone, so both are
    // deleted. This can happen at once because rebuildKeys runs from the constructor and the mode
    // buttons, never inside a key's own click.
    while (auto *item = m_keys->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto rows = keyRows(m_engine.mode());
    for (int r = 0; r < rows.size(); ++r) {
        int c = 0;
        for (const auto &label : rows.at(r)) {
            auto *key = new QPushButton(label, m_keyHost);
            key->setObjectName("calcKey_" + label);
            key->setFocusPolicy(Qt::NoFocus);
            key->setMinimumHeight(44);
            const bool digit = label.size() == 1 && (label.at(0).isDigit() || label == ".");
            if (!digit)
                key->setProperty("look", "calcKey");
            // The label is copied into the handler, as rows is gone once this method returns.
            connect(key, &QPushButton::clicked, this, [this, label] { press(label); });
            // "0" takes columns 0 and 1, so "." lands in column 2 and the last key in column 3.
            const int span = (r == 4 && c == 0) ? 2 : 1;
            m_keys->addWidget(key, r, c, 1, span);
            c += span;
        }
    }
}

void CalculatorBottomSheet::press(const QString &label)
{
    if (label.size() == 1 && (label.at(0).isDigit() || label == "."))
        m_engine.inputDigit(label);
    else if (label == "+" || label == "-" || label == "×" || label == "÷")
        m_engine.inputOperation(label);
    else if (label == "=")
        m_engine.performCalculation();
    else if (label == "⌫")
        m_engine.backspace();
    else if (label == "C")
        m_engine.clear();
    else if (label.endsWith('%')) {
        // "18%" loses its sign and becomes 18; the mode then decides whether that is a tax or a
        // discount.
        const double percentage = label.chopped(1).toDouble();
        if (m_engine.mode() == Mode::Tax)
            m_engine.calculateTax(percentage);
        else
            m_engine.calculateDiscount(percentage);
    } else if (label.size() == 3 && label.at(0).isUpper() && label != "Fin")
        m_engine.convertCurrency(CalculatorEngine::currencyRate(label));
    refresh();
}

void CalculatorBottomSheet::keyPressEvent(QKeyEvent *event)
{
    // A held key counts once; its repeats are dropped here and not passed on.
    if (event->isAutoRepeat())
        return;
    const int key = event->key();
    const QString text = event->text();
    // Qt numbers its digit keys in a row, so Key_7 lies 7 past Key_0 and gives "7".
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        press(QString(QChar('0' + (key - Qt::Key_0))));
    else if (key == Qt::Key_Period)
        press(".");
    else if (key == Qt::Key_Equal || key == Qt::Key_Return || key == Qt::Key_Enter
        || key == Qt::Key_X || text.compare("x", Qt::CaseInsensitive) == 0)
        press("=");
    else if (key == Qt::Key_Plus)
        press("+");
    else if (key == Qt::Key_Minus)
        press("-");
    else if (key == Qt::Key_Asterisk)
        press("×");
    else if (key == Qt::Key_Slash)
        press("÷");
    else if (key == Qt::Key_Escape) {
        // Cleared, and Escape goes on outward, where it closes the sheet.
        press("C");
        event->ignore();
    } else if (key == Qt::Key_C)
        press("C");
    else if (key == Qt::Key_Backspace)
        press("⌫");
    else
        QWidget::keyPressEvent(event);
}

void CalculatorBottomSheet::refresh()
{
    m_pending->setText(m_engine.pendingLine());
    m_display->setText(m_engine.display());
}

} // namespace torvane
