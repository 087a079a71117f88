#include "app/app.h"

void StartGame() {}
