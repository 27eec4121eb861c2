#pragma once

#include "core/clock.h"
#include "ui/foundation/app_theme.h"

#include <QLabel>

#include <optional>
#include <random>

namespace torvane {

// The flickering placeholder of a loading table cell: random figures ("4821.07") in numeric
// columns, random capitals elsewhere, new text every frame while shown, faintly in `ink` (the
// outline grey unless given) of the look it sits in.
class AnimatedNumberShimmer : public QLabel
{
    Q_OBJECT

public:
    AnimatedNumberShimmer(bool isNumeric, std::optional<AppTheme::Role> ink = std::nullopt,
        Clock *clock = nullptr, QWidget *parent = nullptr);

    // One placeholder text drawn from `random`.
    static QString placeholder(bool isNumeric, std::mt19937 &random);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void tick();
    void paintInk();

    bool m_isNumeric;
    AppTheme::Role m_ink;
    Clock *m_clock;
    Clock::TimerId m_timer = 0;
    std::mt19937 m_random;
};

} // namespace torvane
