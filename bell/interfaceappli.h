#pragma once
// What the bell application gives the framework: the procedures the main
// window calls (framework/fenetre/hooksappli.h), the data class of a calculation,
// and the computation asked for when the bell form's data page is left.
class QWidget;
class TDataControl;

// Registers the bell's calculation data and the hook procedures; once, before
// the main window starts.
void InstallerApplicationTalmir();

// Docks the bell form into hote (the main window's data panel), binds its
// fields to dc (the main window's data-binding panel), puts the drawing frame
// in its drawing page and shows it.
void AppliDebut(QWidget *hote, TDataControl *dc);

// The Options command: the default folder of the documents, through the
// configuration dialog; Cancel changes nothing.
void AppliOptions();

// The bell form's data page was left: every selected calculation is
// validated, then computed (a refused one turns its tab red).
void AppliCalculer();
