#pragma once
// The start of the program, shared by main and the tests that run the whole
// program: the bell application installed, the main window and the bell form
// created, then the framework started (settings, the form docked, a document
// named among the parameters opened).
#include <QStringList>

#include <memory>

class TFBaseM2;

// The main window, not shown yet; the bell form is one of its children.
std::unique_ptr<TFBaseM2> DemarrerTalmir(const QStringList &parametres);
