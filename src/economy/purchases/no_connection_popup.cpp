/*
 * Builds a red popup with an icon, a text and an OK button that closes it, like the inherited
 * close button.
 */
#include "economy/purchases/no_connection_popup.h"

#include "engine/engine.h"
#include "look/kit.h"

void NoConnectionPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_NO_CONNECTION_E", look::Red);
  look::Icon(popup.body, "emoji:📡", 220);
  look::Paragraph(popup.body, "ID_NO_CONNECTION_DESC");
  look::Button(popup.footer, "Ok", look::Green, "ID_OK").OnClick([this] { Close(); });
  closeButton = popup.close;
}
