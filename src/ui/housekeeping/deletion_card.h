#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace torvane {

// One page of the organization deletion wizard: a white rounded card with a large icon, a
// title, a text, what the page asks for, and a row of buttons.
class DeletionCard : public QFrame
{
    Q_OBJECT

public:
    enum class Look { Plain, Primary, Danger };

    DeletionCard(const QString &glyph, const QString &title, const QString &text,
        const QString &objectName, QWidget *parent = nullptr);

    void addBody(QWidget *body);
    QPushButton *addButton(const QString &text, const QString &objectName, Look look);
    QLabel *icon() const { return m_icon; }
    QLabel *title() const { return m_title; }
    QLabel *text() const { return m_text; }

private:
    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_text;
    QVBoxLayout *m_column;
    QHBoxLayout *m_buttons;
};

} // namespace torvane
