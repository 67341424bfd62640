/*
 * Asks for an expression in a frameless modal pop-up that holds a caption and a one-line edit.
 * SaisieMini builds one TFMiniInput on the stack, sizes it and places it over the caller's edit,
 * then runs it modally. The edit's text is copied back only when the dialog ends accepted, which
 * keyPressEvent does on Enter.
 */
#include "miniinput.h"

#include "framework/ecran/uneligne.h"

#include "utility/listechamps.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

TFMiniInput::TFMiniInput(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FMiniInput"));
    auto *dispositionForme = new QVBoxLayout(this);
    dispositionForme->setContentsMargins(0, 0, 0, 0);
    // A fixed-size constraint makes the dialog follow the panel's size, so the fixed width that
    // SaisieMini sets on the panel resizes the whole pop-up.
    dispositionForme->setSizeConstraint(QLayout::SetFixedSize);
    auto *panneau = new QFrame(this);
    panneau->setObjectName(QStringLiteral("Pn"));
    panneau->setFrameShape(QFrame::Panel);
    panneau->setFrameShadow(QFrame::Raised);
    panneau->setMinimumWidth(98);
    panneau->setAutoFillBackground(true);
    QPalette p = panneau->palette();
    // The panel takes the application's active selection colours, so it stands out from the edit
    // it covers.
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Active, QPalette::HighlightedText));
    panneau->setPalette(p);
    Pn = panneau;
    dispositionForme->addWidget(Pn);
    auto *disposition = new QVBoxLayout(Pn);
    disposition->setContentsMargins(3, 1, 3, 3);
    disposition->setSpacing(1);
    Label1 = new QLabel(QStringLiteral("expression ?"), Pn);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    disposition->addWidget(Label1);
    Ed = new QLineEdit(Pn);
    Ed->setObjectName(QStringLiteral("Ed"));
    LimiterAUneLigne(Ed);
    disposition->addWidget(Ed);
}

void TFMiniInput::keyPressEvent(QKeyEvent *event)
{
    // Enter and Return accept and Escape rejects before QDialog's own handling; every other key
    // goes on to QDialog.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool SaisieMini(int x, int y, int w, QString hint, QString &expr)
{
    TFMiniInput forme(QApplication::activeWindow());
    if (hint.isEmpty())
        hint = QStringLiteral("tapez une expression à calculer");
    forme.Ed->setToolTip(QStringLiteral("entrez une expression ; accepte +-*/()^") + CRLF +
                         QStringLiteral("et les fonctions sin cos tan arcsin,cos,tan, sinh, ..., log10, ln"));
    // Only the text before the first '|' of the hint becomes the tooltip, trimmed: "aide | reste"
    // gives "aide".
    const QString bulle = hint.section(u'|', 0, 0).trimmed();
    forme.Pn->setToolTip(bulle);
    forme.Label1->setToolTip(bulle);
    // The panel is 6 wider than the edit, for its margins of 3 on each side, and never narrower
    // than 98: w 50 gives 98, w 200 gives 206.
    forme.Pn->setFixedWidth(std::max(w + 6, 98));
    forme.Ed->setFixedWidth(w);
    // The pop-up covers the edit, its caption above it.
    forme.move(x - 4, y - 14);
    forme.Ed->setText(expr);
    // With the whole text selected, typing replaces the old expression at once.
    forme.Ed->selectAll();
    // exec blocks in its own event loop until accept or reject; on reject expr is left untouched.
    if (forme.exec() != QDialog::Accepted)
        return false;
    expr = forme.Ed->text();
    return true;
}
