#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiDriver.h"

// Placed in the title scene of a headless run that was told to accept the terms: while the consent
// panel is shown it taps, the way a finger would, the first agree button whose tick is still off.
// A tap is routed before the next frame's check, so a box is never tapped twice.
class TermsAutoAccept : public engine::Component {
 protected:
  void Update() override;

 private:
  engine::UiDriver _finger;
};
