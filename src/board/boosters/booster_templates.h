/*
 * Declares the one call that registers the boosters' templates.
 */
#pragma once

void RegisterBoosterTemplates();
