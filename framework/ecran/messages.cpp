#include "messages.h"

#include "framework/ecran/curseurs.h"
#include "utility/listechamps.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QTranslator>

#include <algorithm>

bool ChargerTraductionQt(QCoreApplication &appli)
{
    auto *traducteur = new QTranslator(&appli);
    if (!traducteur->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducteur;
        return false;
    }
    QCoreApplication::installTranslator(traducteur);
    return true;
}

QString AbregerMessage(const QString &message, int lignesMax, int largeurMax)
{
    QStringList lignes = message.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    const bool coupe = lignes.size() > std::max(lignesMax, 1);
    // A text that fits is shown as written, its line ends included.
    if (!coupe && std::none_of(lignes.begin(), lignes.end(), [&](const QString &l) { return l.size() > largeurMax; }))
        return message;
    if (coupe)
        lignes = lignes.mid(0, std::max(lignesMax - 1, 1));
    for (QString &l : lignes)
        l = Abreger(l, largeurMax);
    if (coupe)
        lignes << QStringLiteral("…");
    return lignes.join(QStringLiteral("\r\n"));
}

void TenirMessageDansLEcran(QMessageBox &boite)
{
    // A box sizes itself to its text once shown, whatever its height: a
    // text of thousands of lines would push its button off the screen.
    const QString message = boite.text();
    int largeurMax = 300;
    int lignesMax = 60;
    boite.setText(AbregerMessage(message, lignesMax, largeurMax));
    boite.show();
    QScreen *ecran = boite.screen() ? boite.screen() : QGuiApplication::primaryScreen();
    if (ecran == nullptr)
        return;
    // A word too long to wrap (a path, a line of digits) widens the box
    // instead: the lines are then cut shorter.
    const QRect disponible = ecran->availableGeometry();
    for (;;) {
        const QSize taille = boite.frameGeometry().size();
        if (taille.height() > disponible.height() && lignesMax > 1)
            lignesMax = lignesMax * 3 / 4;
        else if (taille.width() > disponible.width() && largeurMax > 10)
            largeurMax = largeurMax * 3 / 4;
        else
            break;
        boite.setText(AbregerMessage(message, lignesMax, largeurMax));
        boite.adjustSize();
    }
    if (boite.text() != message || !disponible.contains(boite.frameGeometry()))
        boite.move(boite.pos() + disponible.center() - boite.frameGeometry().center());
}

void AfficherMessageCentre(const QString &message)
{
    QMessageBox boite(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), message, QMessageBox::Ok);
    // A message may quote a file's text: it is shown as written.
    boite.setTextFormat(Qt::PlainText);
    // Without a parent the box is centred on the screen.
    boite.setWindowModality(Qt::ApplicationModal);
    TenirMessageDansLEcran(boite);
    boite.exec();
}

QPoint PositionALaSouris(const QPoint &souris, const QSize &taille, const QRect &ecran)
{
    return {std::min(souris.x(), ecran.right() + 1 - taille.width()),
            std::min(souris.y(), ecran.bottom() + 1 - taille.height())};
}

QMessageBox::StandardButton MessageALaSouris(const QString &message, QMessageBox::Icon genre,
                                             QMessageBox::StandardButtons boutons)
{
    const QPoint souris = QCursor::pos();
    QMessageBox boite(genre, QGuiApplication::applicationDisplayName(), message, boutons);
    if (boutons.testFlag(QMessageBox::Yes))
        boite.setDefaultButton(QMessageBox::Yes);
    const PileCurseursGuard fleche(crArrow);
    // The box takes its final size, and its frame, only once shown: it is
    // placed then, so that the whole of it stays inside the screen.
    boite.setWindowModality(Qt::ApplicationModal);
    boite.show();
    QScreen *ecran = QGuiApplication::screenAt(souris);
    if (ecran == nullptr)
        ecran = QGuiApplication::primaryScreen();
    if (ecran != nullptr)
        boite.move(PositionALaSouris(souris, boite.frameGeometry().size(), ecran->geometry()));
    return static_cast<QMessageBox::StandardButton>(boite.exec());
}

bool Confirmer(const QString &message)
{
    return MessageALaSouris(message, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
