// What a user met in the whole program under a real window system, where
// the mends of the document manager, the data-binding panel and the main
// window meet: each case drives the program as main starts it (off screen)
// with the events the window system sends.
#include "bell/talmirlance.h"
#include "framework/dialogues/aide.h"
#include "framework/dialogues/fenetreaide.h"
#include "framework/documents/docfich.h"
#include "framework/modaux.h"
#include "framework/saisie/miniinput.h"
#include "utility/systeme.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

namespace {

class UsageReel : public TalmirLance
{
};

} // namespace

// A number that does not read is refused with the name the form shows for
// its field ("Masse du joug (kg)"), not with the internal name of its undo
// step ("Masse_joug"), which the user sees nowhere else as a field's name.
TEST_F(UsageReel, UnNombreIllisibleEstRefuseSousLeNomQueMontreLaFiche)
{
    TData d;
    d.MasseJoug = 151;
    const QString c = document(QStringLiteral("a.TLM"), {{QStringLiteral("A"), d}});
    demarrer({c});
    cliquerOnglet(1);
    const struct
    {
        TdcGenEdit *champ;
        const char *libelle;
        const char *interne;
    } cas[] = {
        {FTalmir->GEdMasseJoug, "Masse du joug (kg)", "Masse_joug"},
        {FTalmir->GEdZJoug, "Niveau du CdG du joug (m)", "Niv_Cdg"},
        {FTalmir->GEdAngleBalancementDeg, "Angle de balancement par rapport à la verticale (deg, 0 à 180)",
         "Angle_balct"},
    };
    for (const auto &k : cas) {
        SCOPED_TRACE(k.interne);
        const QString avant = k.champ->ReadText();
        messages.clear();
        taper(k.champ, QStringLiteral("1.2.3"));
        f->Menus.AcFichEnr->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 30000));
        EXPECT_EQ(messages.last().toStdString(),
                  k.libelle + std::string(" : « 1.2.3 » n'est pas une valeur correcte ; la saisie n'a pas été "
                                          "enregistrée."));
        taper(k.champ, avant);
        quitter(k.champ);
    }
}

// Quitting while the help window is open ends the program: the help window
// goes with the main window instead of keeping the program running on its
// own after the user has left it.
TEST_F(UsageReel, QuitterAvecLAideOuverteTermineLeProgramme)
{
    demarrer();
    DefinirFichierAide(QDir::cleanPath(QStringLiteral(TALMIR_TEST_DATA "/../../aide/index.html")));
    bool aideOuverte = false;
    // The program's own loop, as main runs it; a program that keeps running
    // is stopped after a while, and the test fails.
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, qApp, &QCoreApplication::quit);
    garde.start(5000);
    QTimer::singleShot(0, f.get(), [&] {
        f->Menus.MiIndexAide->trigger();
        aideOuverte = FenetreAideOuverte() != nullptr && FenetreAideOuverte()->isVisible();
        f->Menus.MiQuitter->trigger();
    });
    QApplication::exec();
    const bool termine = garde.isActive();
    garde.stop();
    DefinirFichierAide(RepertoireAppli() + NomFichierAideParDefaut);
    EXPECT_TRUE(aideOuverte);
    EXPECT_TRUE(termine);
    EXPECT_FALSE(f->isVisible());
}

// Bytes damaged inside a calculation, over the tag of one of its profiles:
// the profile then swallowed the other one, without a word. The user is
// told that the file is damaged, in which calculation and which profile,
// and the document is read as before (nothing is dropped).
TEST_F(UsageReel, UnProfilEndommageEstSignaleALOuverture)
{
    TData d;
    d.GeomExtTxt = QStringLiteral(" 0.500   0.000\r\n 0.400   0.300\r\n 0.000   0.500\r\n");
    d.GeomIntTxt = QStringLiteral(" 0.500   0.000\r\n 0.300   0.200\r\n 0.000   0.400\r\n");
    const QString sain = document(QStringLiteral("sain.TLM"), {{QStringLiteral("A"), d}, {QStringLiteral("B"), d}});
    QFile f0(sain);
    ASSERT_TRUE(f0.open(QIODevice::ReadOnly));
    const QByteArray octets = f0.readAll();
    f0.close();
    // The tags of the second calculation's profiles, found after its name.
    const QByteArray tag = QByteArray("< d\xe9limstr A >\r\n");
    const qsizetype calculB = octets.indexOf("\r\nB\r\n");
    ASSERT_GT(calculB, 0);
    const qsizetype ext = octets.indexOf(tag, calculB);
    const qsizetype in = octets.indexOf(tag, octets.indexOf(tag, ext + tag.size()) + tag.size());
    ASSERT_GT(ext, 0);
    ASSERT_GT(in, ext);
    const struct
    {
        const char *nom;
        qsizetype ou; // the first damaged byte
        const char *profil;
    } cas[] = {
        {"debut du profil exterieur", ext, "le profil extérieur"},
        {"debut du profil interieur", in, "le profil intérieur"},
    };
    for (const auto &k : cas) {
        SCOPED_TRACE(k.nom);
        QByteArray abime = octets;
        for (qsizetype i = k.ou; i < k.ou + 6; ++i)
            abime[i] = char(abime[i] ^ 0x5a);
        ecrire(QStringLiteral("abime.TLM"), abime);
        messages.clear();
        demarrer({chemin(QStringLiteral("abime.TLM"))});
        ASSERT_NE(FichPb, nullptr);
        ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("le fichier est endommagé : le calcul n° 2 « B » : ") +
                                         QString::fromUtf8(k.profil)))
            << messages[0].toStdString();
        // The first calculation reads as it was written.
        EXPECT_EQ(DA(Calcul(1)).Data.GeomIntTxt, d.GeomIntTxt);
        f->close();
        f.reset();
    }

    // Cut short inside the last calculation's inner profile, the file is
    // said cut, not damaged.
    ecrire(QStringLiteral("coupe.TLM"), octets.left(in + tag.size() + 8));
    messages.clear();
    demarrer({chemin(QStringLiteral("coupe.TLM"))});
    ASSERT_NE(FichPb, nullptr);
    ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("le fichier semble tronqué : le calcul n° 2 « B »")))
        << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(QStringLiteral("endommagé"))) << messages[0].toStdString();
}

// An expression typed after "=" that does not read ("2*0,45", with the
// French comma) is refused with a word, as a value that does not read is:
// the pop-up closed and the field stayed as it was, without a message.
TEST_F(UsageReel, UneExpressionIllisibleEstRefuseeAvecUnMot)
{
    TData d;
    d.ZJoug = 1.05;
    const QString c = document(QStringLiteral("a.TLM"), {{QStringLiteral("A"), d}});
    demarrer({c});
    cliquerOnglet(1);
    const auto calculer = [this](const QString &expression) {
        QuandModal<TFMiniInput>([=](TFMiniInput *m) {
            m->Ed->clear();
            QTest::keyClicks(m->Ed, expression);
            QTest::keyClick(m->Ed, Qt::Key_Return);
        });
        FTalmir->GEdZJoug->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(FTalmir->GEdZJoug, QStringLiteral("="));
        attendre();
    };
    const struct
    {
        const char *expression;
        const char *montre;
        bool refusee;
    } cas[] = {
        {"2*0,45", "1.050", true},
        {"100*/", "1.050", true},
        {"", "1.050", false}, // nothing typed: nothing to say
        {"2*0.45+0.1", "1.000", false},
    };
    for (const auto &k : cas) {
        SCOPED_TRACE(k.expression);
        messages.clear();
        calculer(QString::fromUtf8(k.expression));
        EXPECT_EQ(FTalmir->GEdZJoug->ReadText().toStdString(), k.montre);
        if (k.refusee)
            EXPECT_EQ(messages, QStringList{QStringLiteral("« ") + QString::fromUtf8(k.expression) +
                                            QStringLiteral(" » n'est pas une expression correcte ; le champ n'a pas "
                                                           "changé.")});
        else
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    }
}
