#pragma once
// Connects the lower layer's hooks to the window layer; called once where
// the application starts, after the QApplication exists.
class QApplication;

// Loads the French texts of Qt's buttons, shows the lower layer's messages
// in boxes centred on the screen, puts the hourglass up around its long
// operations, and lets the settings store see the Ctrl key at load.
void InstallerServicesFenetres(QApplication &appli);
