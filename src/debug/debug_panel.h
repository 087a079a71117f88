#pragma once

#include "core/debug/debug_options.h"

class Node;
// Makes `root` the view of the panel, with its trigger, over everything else.
void BuildDebugPanelView(Node& root);
// Whether the node is the panel's view or part of it.
bool IsDebugPanelNode(const Node& node);
