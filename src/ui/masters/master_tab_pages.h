#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QPushButton;
class QStackedWidget;

namespace torvane {

// The two-tab bar a master screen draws itself (form and list), over pages that are kept while
// the other tab shows, so a half-filled form survives a look at the list. The selected tab is
// white on the purple gradient.
class MasterTabPages : public QWidget
{
    Q_OBJECT

public:
    struct Tab
    {
        QString label;
        QString icon; // a short glyph shown before the label
        QWidget *page;
        QString objectName;
    };

    explicit MasterTabPages(const QList<Tab> &tabs, QWidget *parent = nullptr);

    int currentIndex() const;
    void setCurrentIndex(int index);
    QPushButton *tabButton(int index) const { return m_buttons.value(index); }

signals:
    void currentChanged(int index);

private:
    void restyle();

    QList<QPushButton *> m_buttons;
    QStackedWidget *m_stack;
};

} // namespace torvane
