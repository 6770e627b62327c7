/*
 * Keeps the ownership tree: components join their owner's list when built and leave it when
 * destroyed.
 */
#include "platform/forms/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
  if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (!FOwner) return;
  auto& siblings = FOwner->FComponents;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
}

// Each destructor erases its own entry, which is what ends this loop.
void TComponent::DestroyComponents() {
  while (!FComponents.empty()) delete FComponents.back();
}
