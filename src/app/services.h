#pragma once

class Node;

// Gives the node the service locator and every service of the game.
void BuildServices(Node& node);
