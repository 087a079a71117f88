/*
 * Declares the one call that registers the features' screens and templates.
 */
#pragma once

void RegisterFeatureTemplates();
