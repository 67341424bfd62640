/*
 * Builds and runs the modal dialog that lists the output languages. ChoisirLangue loads the texts
 * when none are loaded, fills the list through Remplir, places the dialog at the mouse and, on OK,
 * passes Choix to SetLangue. Choix gives the empty text until Remplir has selected an item.
 */
#include "selectionlangue.h"

#include "framework/dialogues/langues.h"
#include "framework/ecran/messages.h"

#include "utility/listechamps.h"

#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

TFSelLangue::TFSelLangue(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_etiquette(new QLabel(QStringLiteral("Langue active :"), this)), m_liste(new QComboBox(this))
{
    setObjectName(QStringLiteral("FSelLangue"));
    setWindowTitle(QStringLiteral("Sélection de la langue pour les sorties"));
    setFont(QFont(QStringLiteral("Arial"), 10));

    m_liste->setObjectName(QStringLiteral("CBxLng"));
    m_liste->setMinimumWidth(314);
    m_liste->setToolTip(QStringLiteral("Vous pouvez ajouter des langues et corriger la rédaction des textes "
                                       "dans le fichier textesndc.txt du répertoire du programme."));
    m_etiquette->setBuddy(m_liste);

    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    boutons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BitBtn2"));
    boutons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BitBtn1"));
    for (QAbstractButton *b : boutons->buttons())
        b->setMinimumSize(93, 31);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *grille = new QGridLayout(this);
    grille->addWidget(m_etiquette, 0, 0);
    grille->addWidget(m_liste, 1, 0, Qt::AlignTop);
    // The buttons fill the second column across rows 0 to 2. Row 2 takes the extra height, so the
    // label, the list and the buttons stay at the top.
    grille->addWidget(boutons, 0, 1, 3, 1, Qt::AlignTop);
    grille->setColumnStretch(0, 1);
    grille->setRowStretch(2, 1);
    resize(427, 100);
    setMinimumHeight(100);
}

void TFSelLangue::Remplir(const QString &langues, const QString &courante)
{
    QStringList noms;
    // Empty pieces, such as the one after a final CR LF, are dropped so the list holds no blank
    // item.
    for (const QString &nom : langues.split(CRLF))
        if (!nom.isEmpty())
            noms << nom;
    // The sort ignores case, so "anglais" comes before "Français".
    std::sort(noms.begin(), noms.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_liste->clear();
    m_liste->addItems(noms);
    // indexOf is case-sensitive and gives -1 when courante is absent; index -1 leaves nothing
    // selected.
    m_liste->setCurrentIndex(static_cast<int>(noms.indexOf(courante)));
}

QString TFSelLangue::Choix() const
{
    return m_liste->currentIndex() < 0 ? QString() : m_liste->currentText();
}

bool ChoisirLangue(QWidget *parent)
{
    TFSelLangue dialogue(parent);
    if (EtatTextesNdC().Textes.isEmpty())
        ChargerTextesNdC(true);
    dialogue.Remplir(EtatTextesNdC().Langues, LangueCourante());

    const QPoint souris = QCursor::pos();
    QScreen *ecran = QGuiApplication::screenAt(souris);
    // screenAt gives null when the cursor is over no screen. The primary screen is used instead,
    // and with no screen at all the dialog goes to the raw cursor point.
    if (ecran == nullptr)
        ecran = QGuiApplication::primaryScreen();
    // The dialog is sized first so that frameGeometry gives the size that PositionALaSouris fits
    // inside the screen.
    dialogue.adjustSize();
    if (ecran != nullptr)
        dialogue.move(PositionALaSouris(souris, dialogue.frameGeometry().size(), ecran->geometry()));
    else
        dialogue.move(souris);

    if (dialogue.exec() != QDialog::Accepted)
        return false;
    // Choix is empty when nothing was selected, and SetLangue receives it that way.
    SetLangue(dialogue.Choix());
    return true;
}
