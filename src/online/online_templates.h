#pragma once

// The screens of the online services.
void RegisterOnlineTemplates();
