#pragma once
// The help window: the program's HTML help pages (framework/dialogues/aide.h) in a
// browser with back, forward and index buttons. One window serves every
// request; a new request brings it to the front on the page asked for.
//
// The main window's "Index de l'aide" command calls AfficherIndexAide().
#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;
class QUrl;

class FenetreAide : public QWidget
{
    Q_OBJECT
public:
    // index: the help file (its index page); its folder bounds the pages
    // that the window shows.
    explicit FenetreAide(const QString &index, QWidget *parent = nullptr);

    // Shows the page (an absolute path, with or without "#anchor"); false,
    // and nothing changes, when it is not a page of the help folder.
    bool AfficherPage(const QString &chemin);
    // Follows a link as a click on it would.
    void SuivreLien(const QUrl &lien);
    // Back to the index page.
    void AllerIndex();

    QString FichierIndex() const { return m_index; }
    // The page shown, as an absolute path without anchor.
    QString PageCourante() const;

    QTextBrowser *Vue() const { return m_vue; }
    QPushButton *BoutonPrecedent() const { return m_precedent; }
    QPushButton *BoutonSuivant() const { return m_suivant; }
    QPushButton *BoutonIndex() const { return m_boutonIndex; }

private:
    void majTitre();

    QString m_index;
    QString m_dossier;
    QTextBrowser *m_vue;
    QPushButton *m_precedent;
    QPushButton *m_suivant;
    QPushButton *m_boutonIndex;
};

// The window opens centred over the main window (over the modal dialog it
// is asked from, of which it is then a window), and wholly inside the
// screen's available area.
//
// Opens the help window on the index page FichierAideHtml(). Returns the
// window; nullptr when nothing opens: no help file named (nothing shown),
// or its page missing ("pas trouvé l'aide : " + path, in a box centred on
// the screen).
FenetreAide *AfficherIndexAide();
// Opens the help window on the page of one topic (PageRubriqueAide: the
// name of a page of the help folder, ".html" added when it has none).
FenetreAide *AfficherRubriqueAide(const QString &rubrique);
// The help window when one is open, else nullptr.
FenetreAide *FenetreAideOuverte();
