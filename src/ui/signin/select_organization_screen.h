#pragma once

#include <QWidget>

namespace torvane {

// The cloud sign-in and organization selection page. For now an empty page the splash screen
// hands over to; the sign-in screens fill it.
class SelectOrganizationScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SelectOrganizationScreen(QWidget *parent = nullptr);
};

} // namespace torvane
