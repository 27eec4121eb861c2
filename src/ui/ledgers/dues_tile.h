#pragma once

#include "ui/foundation/app_theme.h"

#include <QFrame>

class QSpacerItem;
class QToolButton;
class QVBoxLayout;

namespace torvane {

// One account's tile in the party dues list: its avatar, name, source, overdue badge, amount
// and due date drawn rather than made of a label each, since a long list makes many tiles and
// each widget costs its styling as it is made. The details button and what it opens below the
// line are widgets; the texts are the tile's accessible name.
class DuesTile : public QFrame
{
    Q_OBJECT

public:
    struct Texts
    {
        QString name;
        QString source;
        QString overdue; // "12 days overdue", or empty when not overdue
        QString amount;
        QString due;
        AppTheme::Role tone = AppTheme::Role::Positive; // the avatar's, by priority
    };

    explicit DuesTile(const Texts &texts, QWidget *parent = nullptr);

    const Texts &texts() const { return m_texts; }
    QToolButton *expandButton() const { return m_expand; }
    // The column under the drawn line, where notes and actions go.
    QVBoxLayout *column() const { return m_column; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Fonts;
    Fonts fonts() const;
    QSize lineSize() const;

    Texts m_texts;
    QVBoxLayout *m_column;
    QSpacerItem *m_line;
    QToolButton *m_expand;
};

} // namespace torvane
