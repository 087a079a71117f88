#pragma once

// Holds the pictures behind the current episode and board. GameData::BgLoader gives the one instance.
// Switched off: it loads nothing yet.
class BackgroundTextureLoader {};
