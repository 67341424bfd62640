#pragma once
// A one-line edit whose text the program keeps holds one line: whatever
// enters it (typed, pasted, dropped, or put there by the program) follows
// the rule of one-line texts (TexteSurUneLigne, utility/textesaisi.h) as it
// enters, so that the edit shows what will be saved. The platform's edit
// keeps line breaks and control characters and shows them as blanks.
#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

// Installs the rule on ligne; TAB stays when garderTabulation (where the
// text's place in the file keeps it), else it becomes a space.
void LimiterAUneLigne(QLineEdit *ligne, bool garderTabulation = true);

// The platform's one-line input box ("InputQuery"), its title, its prompt
// and texte put in, its edit held to one line (LimiterAUneLigne). The text
// as accepted; nothing when the box is cancelled.
std::optional<QString> DemanderUneLigne(QWidget *parent, const QString &titre, const QString &invite,
                                        const QString &texte, bool garderTabulation = true);
