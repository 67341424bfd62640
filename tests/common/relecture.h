#pragma once
// A document file taken through what a user does with it: opened, saved
// (after an edit, when asked), opened again and saved again. What a save
// writes must read back as written: every line of it ends with CR LF and no
// CR or LF stands alone, the second save writes the bytes of the first, and
// the second opening says nothing that the first save should have put right
// (a block cut short, lines that end otherwise than with CR LF, a tag
// damaged, text that belongs to no calculation...).
#include "bell/donneesappli.h"
#include "framework/documents/fichpb.h"
#include "utility/ansi.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>

// Which calculations are edited (their yoke one kilogram heavier) between
// the first opening and the first save.
enum class Modification
{
    Aucune,
    // Those read from their fields: another calculation than a damaged one
    // that keeps its text.
    CalculsLus,
    // Every one, the damaged ones too: what they kept is then written from
    // their fields.
    TousLesCalculs,
};

struct Relecture
{
    QByteArray premier, second;         // the bytes of the two saves
    QList<QByteArray> conserves;        // the files the first save kept beside the document
    QStringList ouverture, reouverture; // what each opening said
    QString annonce;                    // what the first opening said of the lines at risk
    QString dit;                        // what the first save said
    // The calculations of the first opening: their names, and whether each
    // keeps the text it was read from (its data damaged).
    QStringList onglets;
    QList<bool> gardes;
    QStringList defauts; // what went wrong, one sentence each
};

namespace relecture {

inline QByteArray lireFichier(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes around position p, their line ends shown.
inline QString autourDe(const QByteArray &octets, qsizetype p)
{
    QString t = AnsiVersTexte(octets.mid(std::max<qsizetype>(0, p - 30), 60));
    return t.replace(u'\r', QStringLiteral("<CR>")).replace(u'\n', QStringLiteral("<LF>"));
}

// Where a CR or LF stands that is not part of a CR LF; -1 when none does.
inline qsizetype FinDeLigneSeule(const QByteArray &octets)
{
    for (qsizetype i = 0; i < octets.size(); ++i) {
        if (octets[i] == '\r' && (i + 1 >= octets.size() || octets[i + 1] != '\n'))
            return i;
        if (octets[i] == '\n' && (i == 0 || octets[i - 1] != '\r'))
            return i;
    }
    return -1;
}

// A warning a second opening gives only if the first save wrote a block cut
// short or damaged, or line ends other than CR LF: whatever a calculation
// kept as its text holds, it is written in a sound block of its own.
inline bool ASupprimerParLEnregistrement(const QString &avertissement)
{
    for (const char *signe : {"semble tronqué", "finissent par LF seul", "ne finissent pas par CR LF", "balise de bloc",
                              "balise d'ouverture abîmée", "hors de tout bloc", "ligne de version"})
        if (avertissement.contains(QString::fromUtf8(signe)))
            return true;
    return false;
}

// The files kept beside the document, taken away.
inline QList<QByteArray> prendreConserves(const QString &dossier)
{
    QList<QByteArray> r;
    QDir d(dossier);
    for (const QString &nom : d.entryList({QStringLiteral("*.original*")}, QDir::Files)) {
        r << lireFichier(d.filePath(nom));
        d.remove(nom);
    }
    return r;
}

} // namespace relecture

// The file octets written at dossier/r.TLM and taken through the round trip
// above; the files kept beside it are taken away. A calculation that the
// first opening kept as its text (its data damaged) may have its damage
// said otherwise by the second: its text is then in a block of its own.
inline Relecture FaireRelecture(const QString &dossier, const QByteArray &octets, Modification modification)
{
    using namespace relecture;
    using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;
    Relecture r;
    const QString c = QDir(dossier).filePath(QStringLiteral("r.TLM"));
    {
        QFile f(c);
        if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size()) {
            r.defauts << QStringLiteral("the file could not be written");
            return r;
        }
    }
    TFichPb lu;
    bool ok = false, modif = false;
    lu.Lire(c, ok, modif);
    if (!ok) {
        r.defauts << QStringLiteral("the file does not read");
        return r;
    }
    r.ouverture = lu.Avertissements();
    r.annonce = lu.Filet().Avertissement();
    for (int i = 0; i < lu.Calculs().NbCalculs(); ++i) {
        TCalcul &calcul = *lu.Calculs().Calcul(i);
        r.onglets << calcul.nomtab;
        r.gardes << calcul.TexteGarde();
        if (modification == Modification::TousLesCalculs ||
            (modification == Modification::CalculsLus && !calcul.TexteGarde())) {
            TDonneesAppli &d = static_cast<DonneesCloche &>(calcul.DAP()).Donnees();
            d.Data.MasseJoug += 1;
            d.CalCRC();
        }
    }
    if (!lu.Ecrire(c, false, {}, &r.dit)) {
        r.defauts << QStringLiteral("the first save wrote nothing");
        return r;
    }
    r.premier = lireFichier(c);
    r.conserves = prendreConserves(dossier);
    TFichPb relu;
    relu.Lire(c, ok, modif);
    if (!ok) {
        r.defauts << QStringLiteral("the first save does not read");
        return r;
    }
    r.reouverture = relu.Avertissements();
    if (!relu.Ecrire(c))
        r.defauts << QStringLiteral("the second save wrote nothing");
    r.second = lireFichier(c);
    if (!prendreConserves(dossier).isEmpty())
        r.defauts << QStringLiteral("the second save kept the file beside it");

    for (const auto &[quoi, enregistre] : {std::pair{"first", &r.premier}, std::pair{"second", &r.second}})
        if (const qsizetype p = FinDeLigneSeule(*enregistre); p >= 0)
            r.defauts << QStringLiteral("the %1 save writes a CR or LF alone at byte %2: %3")
                             .arg(QString::fromLatin1(quoi))
                             .arg(p)
                             .arg(autourDe(*enregistre, p));
    if (r.second != r.premier) {
        qsizetype p = 0;
        while (p < r.premier.size() && p < r.second.size() && r.premier[p] == r.second[p])
            ++p;
        r.defauts << QStringLiteral("the second save differs from the first at byte %1: %2 / %3")
                         .arg(p)
                         .arg(autourDe(r.premier, p), autourDe(r.second, p));
    }
    // Text that belongs to no calculation, or that stood beside one of its
    // tags on their line, is kept at the end of its block: it is said again
    // once its block is whole, in other words.
    static const QRegularExpression numero(QStringLiteral("le calcul n° (\\d+) "));
    const auto calculDe = [](const QString &a) {
        const QRegularExpressionMatch m = numero.match(a);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    const QString horsCalcul = QStringLiteral("n'appartient à aucun calcul");
    for (const QString &a : std::as_const(r.reouverture)) {
        const int n = calculDe(a);
        if (r.ouverture.contains(a) ||
            (a.contains(horsCalcul) && std::any_of(r.ouverture.begin(), r.ouverture.end(), [&](const QString &b) {
                 return (b.contains(horsCalcul) || b.contains(QStringLiteral(", sur la même ligne (« "))) &&
                        calculDe(b) == n;
             })))
            continue;
        const bool garde = n >= 1 && n <= r.gardes.size() && r.gardes[n - 1];
        if (!garde || ASupprimerParLEnregistrement(a))
            r.defauts << QStringLiteral("the second opening says what the first did not: ") + a;
    }
    return r;
}
