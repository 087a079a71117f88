/*
 * Registers the account screens and adds the audio ads page to the SDK's debugger.
 */
#include "online/online_templates.h"

#include "online/backend/accounts/account_screens.h"
#include "online/tavik/audio_ads.h"
#include "online/tavik/tavik_sdk.h"

void RegisterOnlineTemplates() {
  RegisterAccountScreens();
  TavikSdk::AddDebugPage({OdeeoDebugger::kTitle, OdeeoDebugger::kOrder, OdeeoDebugger::Build});
}
