/*
 * Declares the one call that registers the city's templates.
 */
#pragma once

void RegisterCityTemplates();
