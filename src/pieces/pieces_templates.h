#pragma once

// The piece, every kind of layer, and the death zone.
void RegisterPiecesTemplates();
