/*
 * Reads the owner's categories and creates the ones an import needs. createCategory takes its id
 * from nextCategoryId, whose last value is shared by the whole process, and reports the outcome as
 * a map.
 */
#include "category_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "master_rows.h"
#include "services/base/signed_in_owner.h"

#include <QDateTime>

#include <atomic>
#include <exception>

namespace torvane {

namespace {

// Atomic because concurrent callers must not be given the same id.
std::atomic<qint64> lastCategoryId {0};

} // namespace

QString CategoryService::nextCategoryId()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 last = lastCategoryId.load();
    qint64 next = 0;
    do {
        // With last = 1000, a clock at 1000 or 990 gives 1001, and a clock at 1005 gives 1005.
        // When another thread gets in first, the exchange reloads `last`, so `next` must be worked
        // out again.
        next = now > last ? now : last + 1;
    } while (!lastCategoryId.compare_exchange_weak(last, next));
    return QString::number(next);
}

RowList CategoryService::getAllCategories()
{
    return MasterRows::readOrEmpty("categories");
}

Row CategoryService::createCategory(const QString &categoryName)
{
    // The sign-in check sits inside the try, so being signed out also comes back as success =
    // false.
    try {
        const QString owner = SignedInOwner::requireUserId();
        db().from("categories")
            .insert(Row {
                {"category_id", nextCategoryId()},
                {"user_id", owner},
                {"company_id", "default_company"},
                {"category_name", categoryName},
                {"description", "Auto-created from import"},
                {"owner_id", "default_owner"},
                {"created_at", DateFormat::isoLocalNow()},
            })
            .execute();
        return Row {{"success", true}, {"message", "Category created successfully"}};
    } catch (const std::exception &error) {
        return Row {{"success", false},
            {"message",
                QStringLiteral("Error creating category: ") + QString::fromUtf8(error.what())}};
    }
}

} // namespace torvane
