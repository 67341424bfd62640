#include "messages.h"

#include "framework/ecran/curseurs.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLibraryInfo>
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

void AfficherMessageCentre(const QString &message)
{
    QMessageBox boite(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), message, QMessageBox::Ok);
    // Without a parent the box is centred on the screen.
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
