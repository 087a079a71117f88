#pragma once

// Registers the template of every kind of board object, under "Templates/" and its definition's class.
void RegisterBoardObjectTemplates();
