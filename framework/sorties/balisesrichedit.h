#pragma once
// Renders a marked-up text (see utility/balises.h) into a rich-text document
// with its bold, italic, underline, colours, fonts and Greek runs.
#include <QString>

class QTextCursor;
class QTextDocument;

// Clears the cursor's document unless Ajouter, then writes S at the cursor,
// starting from the cursor's character format; the cursor ends after the text.
void BalisesVersRichEdit(QTextCursor &RE, const QString &S, bool Ajouter);

// The same at the end of the document.
void BalisesVersRichEdit(QTextDocument *RE, const QString &S, bool Ajouter);
