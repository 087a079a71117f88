#pragma once

namespace CityBuilder::art {

// The citizens and their pets, as "Citizens/<name>".
void RegisterCitizenTemplates();

}  // namespace CityBuilder::art
