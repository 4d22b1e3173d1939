#pragma once
#include <string>

// With KLARBO_SHOWCASE_SECONDS set, keeps the program's windows up and answering that many seconds, so
// that a screenshot can be taken; without it, returns at once.
void HoldForScreenshot();

// With KLARBO_SHOTS naming a host folder, the screen goes there as NAME.png (for a person to look at);
// without it nothing happens. Returns once the picture has had time to be written.
void ShootScreen(const std::string& name);
