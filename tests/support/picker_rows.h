#pragma once

#include "ui/pickers/picker_frame.h"

#include <QLabel>
#include <QListWidget>
#include <QStringList>

namespace torvane::test {

// The second lines of the picker's card `row` as drawn, each as "text|tone".
inline QStringList pickerRowLines(const PickerFrame *picker, int row)
{
    QStringList out;
    QWidget *card = picker->list()->itemWidget(picker->list()->item(row));
    for (auto *line : card->findChildren<QLabel *>("pickerRowLine"))
        out << line->text() + "|" + line->property("ink").toString();
    return out;
}

} // namespace torvane::test
