#pragma once

// With KLARBO_SHOWCASE_SECONDS set, keeps the program's windows up and answering that many seconds, so
// that a screenshot can be taken; without it, returns at once.
void HoldForScreenshot();
