/*
 * Looks up the current icon set's id in a component's own map and puts the sprite found into an
 * image or a label.
 */
#include "ui/animation/mutable_icon.h"

#include "core/services/service_locator.h"
#include "ui/screens/ui_system.h"

namespace {

// Null if the current set is not among them.
Sprite CurrentIcon(const IconsDic& icons) {
  const auto screens = Orvalis::ServiceLocator::GetService<UiPackage::UiSystem>();
  const auto found = icons.find(screens->GetIconManager().GetCurrentIconId());
  return found == icons.end() ? Sprite() : found->second;
}

}  // namespace

void MutableIcon::OnCreated() {
  if (const Sprite sprite = CurrentIcon(_icons)) _icon->SetSprite(sprite);
}

void MutableSubMeshUI::OnFrame() {
  const Sprite sprite = CurrentIcon(_icons);
  if (!sprite) return;
  const Ref<Label> label = _subMeshUIParent->GetInChildren<Label>();
  // Retried next frame while the label or its sprite list is missing; disabling the component ends
  // the search.
  if (!label || label->Format().sprites.empty()) return;
  label->EditFormat().sprites.front() = sprite;
  SetEnabled(false);
}
