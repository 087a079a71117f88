/*
 * Holds one version text for each file that includes it.
 */
#pragma once

inline constexpr char kAppVersion[] = "1.0.0";
