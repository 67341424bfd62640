#pragma once
// The program's help: HTML pages installed beside the executable, in the
// folder "aide" (its index is "aide/index.html"), shown in the help window
// (framework/dialogues/fenetreaide.h). This file holds what needs no widget: the help
// file's name, the page of a topic, where a link of a page may lead, and the
// walk over the pages that finds the dead links.
#include <QString>
#include <QStringList>
#include <QUrl>

// The help file beside the executable, relative to its folder.
inline const QString NomFichierAideParDefaut = QStringLiteral("aide/index.html");

// The help file: its index page. Until DefinirFichierAide is called, the
// one installed beside the executable (RepertoireAppli() +
// NomFichierAideParDefaut). The document manager names it at start-up.
QString FichierAideHtml();
// Names the help file; the empty text means there is none (the help then
// opens nothing).
void DefinirFichierAide(const QString &chemin);

// The page of a topic: the folder of fichierAide followed by the topic, to
// which ".html" is added when it has no extension ("calcul" is
// "calcul.html"). The empty text when fichierAide is empty or the topic is
// empty or would lead out of that folder.
QString PageRubriqueAide(const QString &fichierAide, const QString &rubrique);

// What following a link of a help page does.
struct CibleLienAide
{
    enum Genre
    {
        Page,    // another help page (or a place in one): shown in the help window
        Externe, // a web address: given to the desktop's browser
        Refuse,  // anything else: nothing happens
    };
    Genre genre = Refuse;
    QUrl url; // the resolved address (Page, Externe)
};

// Resolves lien, found on the page depuis, against the help folder dossier.
// Only pages that lie inside dossier (".html" or ".htm", no link leading
// out) are help pages; http, https and mailto addresses are external.
CibleLienAide ResoudreLienAide(const QString &dossier, const QUrl &depuis, const QUrl &lien);

// The links of a page: the values of its href and src attributes, in order.
QStringList LiensPageHtml(const QString &html);

// The outcome of a walk over the help pages from the index.
struct RapportAide
{
    QStringList pagesAtteintes;  // absolute paths, in the order they were reached
    QStringList liensMorts;      // "page: link" for every link that leads nowhere
    QStringList pagesOrphelines; // pages of the folder that no link reaches
};

// Follows every link from the index page, and reports the pages reached,
// the links that lead to no file or no anchor of the help folder (or out of
// it), and the pages of the folder (and its subfolders) that none reaches.
// Web addresses are not visited.
RapportAide ExplorerAide(const QString &index);
