#include "core/app_info.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    torvane::AppInfo::applyTo(app);

    QWidget window;
    window.setWindowTitle(torvane::AppInfo::title());
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
