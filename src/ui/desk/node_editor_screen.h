#pragma once

#include "core/row.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace torvane {

class NodeCanvas;

// The node editor: the node palette on the left and the canvas with its floating toolbar,
// properties card and status bar. Opens on a small sample graph; nothing is evaluated or kept.
class NodeEditorScreen : public QWidget
{
    Q_OBJECT

public:
    // `organization` goes on to the projects page its Exit opens.
    explicit NodeEditorScreen(const Row &organization, QWidget *parent = nullptr);

    NodeCanvas *canvas() const { return m_canvas; }
    QString selectedTool() const { return m_tool; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildPalette();
    QWidget *buildToolbar(QWidget *area);
    QWidget *buildPropertiesPanel(QWidget *area);
    QWidget *buildStatusBar(QWidget *area);
    QToolButton *toolButton(const QString &symbol, const QString &id, const QString &tip);
    void createSampleNodes();
    void refresh();
    void placeOverlays();

    Row m_organization;
    NodeCanvas *m_canvas = nullptr;
    QWidget *m_area = nullptr;
    QWidget *m_toolbar = nullptr;
    QWidget *m_properties = nullptr;
    QWidget *m_status = nullptr;
    QList<QToolButton *> m_tools;
    QString m_tool = QStringLiteral("select");
    QLineEdit *m_name = nullptr;
    QLineEdit *m_type = nullptr;
    QLineEdit *m_position = nullptr;
    QLabel *m_counts = nullptr;
};

} // namespace torvane
