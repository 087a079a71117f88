#pragma once

// The screens and effects of the economy.
void RegisterEconomyTemplates();
