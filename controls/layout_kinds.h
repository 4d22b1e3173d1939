#pragma once

// Makes the custom controls known to the layout builder under the names the layouts give them:
// TZelmarButton, TZelmarCheckBox (its check state from the entry's checked), TZelmarNotebook (pages
// are the toolkit's "TPage"), TZelmarDrives, TZButton, TZCheckBox and TZelmarLabel. Call it before
// the first layout that holds one is built; calling it again changes nothing.
void RegisterControlLayoutKinds();
