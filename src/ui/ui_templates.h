#pragma once

// The screens and widgets of src/ui.
void RegisterUiTemplates();
