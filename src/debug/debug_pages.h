#pragma once

#include <string>

#include "debug/debug_panel.h"

class ShortCuts;

namespace SRDebugerPanel {

class SROptionsPanel {
 public:
  // Adds the general pages, on the publisher's test channel.
  static void CreateDebugPanel(ShortCuts& shortCuts);
};

// Takes every saved record of the player out as one JSON text, and puts such a text back.
class SRDebugLoadSaveData : public DebugPage {
 public:
  static constexpr char ERROR[] = "Error: data is empty数据是空的";

  SRDebugLoadSaveData();
  void Describe(DebugOptions& options) override;

  static std::string GetPlayerData();
  void SavePlayerDataInClipboard();
  void LoadPlayerData();
  // The end of an A/B switch: the app quits, to start again in the new cohort.
  static void JoinAbtestCallback(bool succeeded);

  std::string Data;
  std::string AbTestSuffix;
};

}  // namespace SRDebugerPanel
