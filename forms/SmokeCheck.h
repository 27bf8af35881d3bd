#pragma once
// Start-up check for CI: with PARLEX_SMOKE_TEST_FILE set, the program reports, once its main
// window has appeared, the window's title and whether it drew anything, then ends.

class QWidget;

namespace parlex {

void ArmSmokeCheck(QWidget& mainWindow);

}  // namespace parlex
