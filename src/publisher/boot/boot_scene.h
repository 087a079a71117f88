#pragma once

class Node;

// The first scene: the boot controller, and the components that last for the whole app beside it.
void BuildBootScene(Node& root);
