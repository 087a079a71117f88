#pragma once

#include <functional>

class Node;

// The tutorials of a level stand above it, with the interface: it registers with its templates what a level's
// "Tutorials" node holds, and a level fills that node through AddLevelTutorials. Without one registered, a
// level teaches nothing.
using LevelTutorialsMaker = std::function<void(Node& tutorials)>;
void SetLevelTutorialsMaker(LevelTutorialsMaker maker);
void AddLevelTutorials(Node& tutorials);
