// The design page's edits: recalculation handlers, model switch, splits.
#include "app/TfrmMain.h"

void TfrmMain::AdjuntarManejadores() {}
