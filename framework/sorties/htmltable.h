#pragma once
// HTML rendering of listings: the table builder THtmlTable that assembles one
// table row by row and cell by cell, the rendering of each listing line kind,
// the default style sheet and the page into which the tables are appended.
// The builder passes the markup it is given unchanged (<SUP>, &nbsp;...):
// whoever puts user text into a line escapes it first.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

struct THtmlCol
{
    int GCD1 = 0; // 1 left, 2 centre, 3 right
    int wcolpc = 0;
};

class THtmlTable
{
public:
    // Starts a table of class nomclasse; nlig > 0 is the expected number of rows.
    void DebutTable(const QString &nomclasse, const QString &params, const QString &colswpctbl, int nlig);
    // Starts a table with the border, spacing, padding and width attributes.
    void DebutTable(int pclrg, int bordure, int espcell, int mrgcell, const QString &colswpctbl);
    // The column group of a column list ("G70 D30"); an empty list keeps the
    // current columns and gives the empty text.
    QString DefinirColonnes(const QString &colswpctbl);
    void DebutLigne(const QString &nomclasse, const QString &params);
    void Cellule(const QString &nomclasse, int rowspan, int colspan, int GCD1, int pos1, const QString &params,
                 QStringView texte, bool header);
    void FinLigne();
    QString FinTable() const;
    // True when an odd number of rows is already stored.
    bool LigOdd() const { return FLigLibre % 2 == 1; }

    int NbCols() const { return Fnbcols; }
    // Column i counted from 1; a column past the list reads as width 0, no alignment.
    THtmlCol Colonne(int i) const;

private:
    void recommencer();

    int FLigLibre = 0;
    int Fnbcols = 0;
    QString lignesHtml; // the rows so far, one after the other
    bool LignesFixees = false;
    QString EnTete;
    QString Flig;
    std::vector<THtmlCol> Cols;
};

// The one table builder through which every listing is rendered.
THtmlTable &TblHtml();

// The style sheet put into every page; an application may replace it before
// any output.
extern QString StyleHtmlListeur;
// The listing writer's default style sheet (the initial value of StyleHtmlListeur).
QString StyleHtmlListeurDefaut();
// The page loaded before the tables, holding the given style sheet.
QString PageHtmlListeur(const QString &style);

void DebutTableHtml(const QString &nomclasse, const QString &params, const QString &colswpctbl, int nlig);
QString FinTableHtml();
// Renders one listing line of the given kind into TblHtml; IxCols names the
// column format whose column count drives the rows; largeur and hauteur are
// the image size of kind 12.
void LigneHtml(const QString &texte, int style, int IxCols, int largeur, int hauteur);
// A generic row: spancol gives the span of each cell.
void LigneGenHtml(const QString &texte, int IxCols, const QString &NomStyleLigne, const QString &spancol,
                  const QString &prmslig, const QString &prmscell, bool header);
