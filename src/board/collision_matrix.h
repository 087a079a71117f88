#pragma once

// Tells physics which layers meet. Once, before the first level.
void SetUpCollisionMatrix();
