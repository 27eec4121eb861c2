#include "app/application_context.h"
#include "support/case_isolation.h"
#include "support/look_checking_style.h"
#include "support/test_home.h"

#include "core/app_info.h"
#include "core/password_hash.h"
#include "ui/foundation/app_font.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    torvane::test::TestHome::isolate();
    // Still Argon2id, at a small part of the work: tests hash and check passwords by the hundred.
    torvane::PasswordHash::setCost(torvane::PasswordHash::Cost::Least);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    torvane::AppInfo::applyTo(app);
    // Screens are tried under the application's own style, which checks the looks it polishes.
    QApplication::setStyle(new torvane::test::LookCheckingStyle);
    torvane::AppFont::apply(app);
    torvane::ApplicationContext context;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new torvane::test::CaseIsolation(context));
    const int result = RUN_ALL_TESTS();
    torvane::test::TestHome::removeAll();
    return result;
}
