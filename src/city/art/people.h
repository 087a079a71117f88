#pragma once

#include <functional>
#include <string_view>

class Node;

namespace CityBuilder {
class Character;
}

namespace CityBuilder::art {

// The citizens and their pets, as "Citizens/<name>".
void RegisterCitizenTemplates();
// The thief's figure: a citizen's, larger, with a run of its own under `runTrigger` and a red pin bobbing
// over his head. `addThief` adds the character that drives him, which is handed the figure's animations; the
// feature that sends him registers his template.
Character& BuildThiefFigure(Node& root, std::string_view runTrigger,
                            const std::function<Character&(Node&)>& addThief);

}  // namespace CityBuilder::art
