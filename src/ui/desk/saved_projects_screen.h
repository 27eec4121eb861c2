#pragma once

#include "core/row.h"

#include <QWidget>

namespace torvane {

// "Node Projects": the way into the node editor. No project is ever saved, so the list is
// always empty; "Create New Node Project" opens a fresh editor.
class SavedProjectsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SavedProjectsScreen(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();
};

} // namespace torvane
