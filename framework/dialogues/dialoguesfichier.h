#pragma once
// The dialogs through which the document manager talks to the user: the
// open and save dialogs and the question boxes, with Qt's French texts.
//
// A filter is the manager's list of "|"-separated fields taken in pairs, a
// label then a pattern ("fichiers TLM (*.TLM)|*.TLM|tous fichiers (*.*)|*.*").
// The labels are shown as they are written; the patterns match file names
// whatever their letter case ("*.TLM" also shows essai.tlm) and "*.*" shows
// every file, with or without an extension.
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// The dialogs' name filters, one per pair of the filter, in its order.
QStringList FiltresDialogue(const QString &filtre);
// The patterns that a filter's pattern field stands for in the dialogs.
QStringList MotifsDialogue(const QString &motif);

// The open dialog: the file must exist. False when cancelled; else chemin
// holds the chosen file's full path.
bool DialogueOuvrir(QWidget *parent, const QString &titre, const QString &dossier, const QString &filtre,
                    const QString &extension, QString &chemin);

// The save dialog, starting in dossier with the name nom: it does not ask
// about replacing a file (the caller does), and refuses a file that cannot
// be written (a message, then the dialog again). False when cancelled; else
// chemin holds the full path and indexFiltre the chosen filter entry,
// counted from 1.
bool DialogueEnregistrer(QWidget *parent, const QString &titre, const QString &dossier, const QString &nom,
                         const QString &filtre, const QString &extension, QString &chemin, int &indexFiltre);

// A question box centred on the screen; the first of Yes or OK is the default.
QMessageBox::StandardButton QuestionCentree(const QString &message, QMessageBox::StandardButtons boutons,
                                            QMessageBox::Icon icone = QMessageBox::Warning);
