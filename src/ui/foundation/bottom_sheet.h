#pragma once

#include "ui/foundation/app_theme.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

namespace torvane {

class ClockAnimation;
class Navigator;

// A modal sheet inside the window: a scrim over the navigator's pages and a panel with rounded
// top corners that slides in from the bottom (or a centred card, for dialogs). The pages beneath
// take no input while it is open. It ends with a QVariant result, once; an invalid QVariant means
// "closed without an answer" (Escape, a scrim click when dismissible).
//
//   auto *sheet = BottomSheet::open(this, content, {.dismissible = false});
//   connect(sheet, &BottomSheet::finished, this, [](const QVariant &answer) { ... });
//   // inside content: BottomSheet::of(button)->finish(true);
//
// Tests click the content's buttons and read result(), or call waitForResult().
class BottomSheet : public QWidget
{
    Q_OBJECT

public:
    enum class Placement { Bottom, Center };

    struct Options
    {
        bool dismissible = true; // a click on the scrim closes the sheet without an answer
        Placement placement = Placement::Bottom;
        // The panel's colour role, in the look in force; none: the theme's surface colour.
        std::optional<AppTheme::Role> background;
        // No panel drawn under content that paints its own card, over `background`.
        bool bare = false;
        int maxWidth = 0; // 0: the panel spans the navigator (centre cards use their size hint)
        int cornerRadius = 20;
    };

    // Shows `content` in a new sheet on the navigator of `context`. Null when there is none; the
    // content is then deleted.
    static BottomSheet *open(QWidget *context, QWidget *content, const Options &options);
    static BottomSheet *open(QWidget *context, QWidget *content)
    {
        return open(context, content, Options {});
    }
    // The sheet `widget` lies in, or null.
    static BottomSheet *of(const QWidget *widget);

    // Closes the sheet with `result`; later calls do nothing.
    void finish(const QVariant &result);
    bool isFinished() const { return m_result.has_value(); }
    QVariant result() const { return m_result.value_or(QVariant()); }
    QWidget *panel() const { return m_panel; }
    // Where the panel's top edge comes to rest once it has slid in, in the sheet's coordinates.
    int restingPanelTop() const;
    // Runs a local event loop until the sheet finishes (for tests and the rare blocking caller).
    QVariant waitForResult();

signals:
    void finished(const QVariant &result);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    BottomSheet(Navigator *navigator, QWidget *content, const Options &options);
    void layoutPanel();

    QPointer<Navigator> m_navigator;
    Options m_options;
    QWidget *m_panel;
    ClockAnimation *m_slide;
    std::optional<QVariant> m_result;
    QPointer<QWidget> m_previousFocus;
};

} // namespace torvane
