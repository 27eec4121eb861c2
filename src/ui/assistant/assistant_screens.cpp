/*
 * Calls the static registration of each of three assistant widgets in turn, giving callers a
 * single entry point.
 */
#include "assistant_screens.h"

#include "tirel_ai_chat_screen.h"
#include "tirel_ai_mini_widget.h"
#include "tirel_balance_sheet_widget.h"

namespace torvane {

void AssistantScreens::registerAll()
{
    TirelAiChatScreen::registerDestination();
    TirelAiMiniWidget::registerDestination();
    TirelBalanceSheetWidget::registerDestination();
}

} // namespace torvane
