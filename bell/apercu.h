#pragma once
// Until the main window exists, the program opens a preview window: each
// calculation of a document (or the worked-example bell) is computed and shown
// as its calculation note and its drawing.
#include <QString>

class QWidget;

// The preview of the document at `chemin`, or of the example bell when the
// path is empty. Returns null and fills `message` when the document cannot
// be read.
QWidget *CreerApercu(const QString &chemin, QString &message);
