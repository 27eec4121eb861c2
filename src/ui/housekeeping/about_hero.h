#pragma once

#include <QWidget>

namespace torvane {

class ClockAnimation;

// Holds a card that springs from nothing to full size over 3 s, overshooting before it settles,
// the first time it is shown. The card keeps working while it grows.
class AboutHero : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSpringMs = 3000;

    explicit AboutHero(QWidget *card, QWidget *parent = nullptr);

    qreal scale() const;
    bool isSpringing() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeCard();

    QWidget *m_card;
    ClockAnimation *m_spring = nullptr;
};

} // namespace torvane
