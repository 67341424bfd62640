#pragma once
// The program's command line: an optional document to open and switches.
//
// A switch is "/NAME" or "/NAME:value", NAME made of letters only; it is kept
// as "NAME=value" with NAME in upper case ("/cfg:2" gives "CFG=2", "/B" gives
// "B="). Every absolute path also begins with "/", so an argument is a switch
// only when it has that shape and no file or folder of that name exists:
// "/home/u/essai.TLM" is a document, "/B" is a switch unless "/B" exists.
// The first argument, when it is not a switch, names the document to open
// (made a full path); later ones that are not switches are ignored.
#include <QString>
#include <QStringList>

struct TLigneCommande
{
    QStringList ParamsLC;   // the switches, "NAME=value", in order
    QString FichierAOuvrir; // full path, or empty
    int Config = 0;         // the value of CFG, 0 when absent or not a whole number
};

// params: the arguments without the program's own name.
TLigneCommande LireLigneCommande(const QStringList &params);

// True when the argument has the shape of a switch and names no existing file.
bool EstUnCommutateur(const QString &param);

// The value of the switch nom (case ignored) in ParamsLC; false when absent.
bool ValeurCommutateur(const QStringList &paramsLC, const QString &nom, QString &valeur);
