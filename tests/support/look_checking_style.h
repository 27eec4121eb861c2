#pragma once

#include "ui/foundation/app_style.h"

namespace torvane::test {

// The application's style, which fails the running test when a widget it polishes wears a look
// the application's sheet styles only for other classes: a look's rules name the classes that
// wear it, and a wearer of another class would be drawn without it.
class LookCheckingStyle : public AppStyle
{
public:
    void polish(QWidget *widget) override;
    using AppStyle::polish;
};

} // namespace torvane::test
