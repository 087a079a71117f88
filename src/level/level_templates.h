#pragma once

// The gameplay object, the level, its boards and the objects on them.
void RegisterLevelTemplates();
