/*
 * Turns the backend's undo status into a message for the user and passes retry and acknowledgement
 * on to it, catching standard exceptions so that screens can call it without a client.
 */
#include "unfinished_save_service.h"

#include "cloud/client/backend.h"
#include "cloud/client/supabase_service.h"

namespace torvane {

std::optional<QString> UnfinishedSaveService::notice()
{
    try {
        switch (db().backend().undoStatus().state) {
        case cloud::UndoStatus::State::Clear:
            return std::nullopt;
        case cloud::UndoStatus::State::Undoing:
            return QStringLiteral(
                "⚠️ The last save could not be completed and is being undone. "
                "It is finished as soon as the cloud can be reached again; "
                "until then nothing new can be saved.");
        case cloud::UndoStatus::State::Undone:
            return QStringLiteral("🔄 The last save could not be completed and was undone: "
                                  "nothing of it was kept. Please save it again.");
        }
    } catch (const std::exception &) {
        // No client: nothing can be pending.
    }
    // Reached after a caught exception, which thus reads like a clear status.
    return std::nullopt;
}

bool UnfinishedSaveService::retry()
{
    try {
        return db().backend().finishUndo();
    } catch (const std::exception &) {
        // False covers both an undo still open and a call that threw; callers cannot tell them
        // apart.
        return false;
    }
}

void UnfinishedSaveService::acknowledge()
{
    try {
        db().backend().acknowledgeUndo();
    } catch (const std::exception &) { }
}

} // namespace torvane
