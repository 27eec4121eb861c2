#pragma once

#include "core/row.h"

#include <QWidget>

namespace torvane {

class Navigator;

// The node editor's own frame: a "Node Editor" title bar with a way back and a page stack of
// its own, whose first page is the editor.
class NodeEditorApp : public QWidget
{
    Q_OBJECT

public:
    explicit NodeEditorApp(const Row &organization, QWidget *parent = nullptr);

    Navigator *pages() const { return m_pages; }

private:
    Navigator *m_pages;
};

} // namespace torvane
