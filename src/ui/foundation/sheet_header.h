#pragma once

#include <QString>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace torvane {

// The title row of a sheet's content: a bold title and a "✕" button (named `closeObjectName`)
// that finishes the sheet holding `content` with no result.
QHBoxLayout *makeSheetHeader(
    QWidget *content, const QString &title, const QString &closeObjectName);

// The grey drag handle centred at the top of a sheet's column.
void addSheetHandle(QVBoxLayout *column);

} // namespace torvane
