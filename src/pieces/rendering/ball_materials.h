#pragma once

#include <string>
#include <string_view>

#include "engine/render/material.h"

class MeshRenderer;
class Node;
class Renderer;

// Materials that paint a glossy sphere, one unit across, on Mesh::Quad(). They are blended and draw before
// other blended things of their sorting order, so glass and ice cover them. Colours are the renderer's
// "_TintColor", "_EmissionColor", "_SpecularColor" and "_Contrast".
namespace ball_materials {

// With the number that ShowNumber gave the renderer.
Material Numbered();
// That ball's material with a band of steel round it, for a ball that hangs from a chain.
Material Chained(const Material& ball);
// That number alone, to put on something that is not a ball.
Material NumberOnly();
// With a sprite's picture in place of a number.
Material Pictured(std::string_view spriteKey);
// As the skins name them: "Ball", or a sprite's key.
Material Find(std::string_view name);

// Adds a child that shows a ball.
MeshRenderer& AddBall(Node& parent, std::string name, Material material = Numbered());
// By global tier; 0 shows none.
void ShowNumber(Renderer& renderer, int tier);

}  // namespace ball_materials
