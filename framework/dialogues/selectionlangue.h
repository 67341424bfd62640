#pragma once
// The dialog in which the user picks the language of the calculation notes
// among those of "textesndc.txt" (framework/dialogues/langues.h).
#include <QDialog>

class QComboBox;
class QLabel;

class TFSelLangue : public QDialog
{
    Q_OBJECT
public:
    explicit TFSelLangue(QWidget *parent = nullptr);

    // Fills the list with the lines of langues (sorted) and selects the item
    // equal to courante; none is selected when no item is.
    void Remplir(const QString &langues, const QString &courante);
    // The chosen language; the empty text when none is selected.
    QString Choix() const;

    QComboBox *CBxLng() const { return m_liste; }

private:
    QLabel *m_etiquette;
    QComboBox *m_liste;
};

// Shows the dialog with its top-left corner at the mouse, the program's
// languages in its list (the file is read first, with messages, when no text
// is loaded) and the current one selected. OK makes the chosen language
// current (the first one when none is selected) and gives true; Cancel
// changes nothing and gives false. The main window then shows
// "Langue (" + LangueCourante() + ")" as its menu caption.
bool ChoisirLangue(QWidget *parent = nullptr);
