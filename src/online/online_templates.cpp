#include "online/online_templates.h"

#include "online/backend/accounts/account_screens.h"

void RegisterOnlineTemplates() { RegisterAccountScreens(); }
