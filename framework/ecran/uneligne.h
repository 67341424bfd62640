#pragma once
// A one-line edit whose text the program keeps holds one line: whatever
// enters it (typed, pasted, dropped, or put there by the program) follows
// the rule of one-line texts (TexteSurUneLigne, utility/textesaisi.h) as it
// enters, so that the edit shows what will be saved. The platform's edit
// keeps line breaks and control characters and shows them as blanks.
class QLineEdit;

// Installs the rule on ligne; TAB stays when garderTabulation (where the
// text's place in the file keeps it), else it becomes a space.
void LimiterAUneLigne(QLineEdit *ligne, bool garderTabulation = true);
