#pragma once

#include "ui/foundation/app_style_sheet.h"

#include <QApplication>
#include <QImage>
#include <QList>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace torvane::test {

// Painted widgets beside the labels they replace, in both looks: each pair the same size and
// the same pixels, and whatever else `alsoCheck` asks of it.
class PaintedPairs
{
public:
    using Pairs = QList<std::pair<QWidget *, QWidget *>>;
    using Check = std::function<void(QWidget *painted, QWidget *labelled)>;

    static void expectSameLooks(
        int width, const std::function<void(Pairs &)> &make, const Check &alsoCheck = {})
    {
        for (bool dark : {false, true}) {
            QWidget window;
            AppStyleSheet::setWindow(&window);
            AppStyleSheet::apply(dark);
            auto *column = new QVBoxLayout(&window);
            Pairs pairs;
            make(pairs);
            for (const auto &[painted, labelled] : pairs) {
                column->addWidget(painted);
                column->addWidget(labelled);
            }
            // No cursor or focus frame in one of a pair to tell them apart.
            for (QWidget *widget : window.findChildren<QWidget *>())
                widget->setFocusPolicy(Qt::NoFocus);
            window.resize(width, window.sizeHint().height());
            window.show();
            QApplication::processEvents();
            for (const auto &[painted, labelled] : pairs) {
                SCOPED_TRACE(painted->accessibleName().toStdString() + (dark ? " dark" : " light"));
                ASSERT_EQ(painted->size(), labelled->size());
                EXPECT_EQ(painted->grab().toImage(), labelled->grab().toImage());
                if (alsoCheck)
                    alsoCheck(painted, labelled);
            }
            AppStyleSheet::setWindow(nullptr);
        }
        AppStyleSheet::apply(false);
    }
};

} // namespace torvane::test
