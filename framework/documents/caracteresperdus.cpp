#include "caracteresperdus.h"

#include "framework/documents/fichpb.h"
#include "framework/documents/objtab.h"
#include "framework/documents/proprietesentete.h"

#include "utility/ansi.h"
#include "utility/listechamps.h"

#include <QChar>
#include <QSet>

#include <iterator>

namespace {

// Enough for the user to recognise them; a box taller than the screen
// would hide its buttons.
constexpr int MaxCaracteresCites = 20;
constexpr int MaxEndroitsCites = 6;
constexpr int MaxLongueurNom = 30;

const QString Points = QStringLiteral("…");

// The characters of texte that the file cannot hold go to the place named
// endroit (a place already listed gathers them).
void noter(QList<TPerteCaracteres> &pertes, const QString &endroit, const QString &texte)
{
    const QString perdus = CaracteresNonAnsi(texte);
    if (perdus.isEmpty())
        return;
    for (TPerteCaracteres &p : pertes)
        if (p.endroit == endroit) {
            p.caracteres = CaracteresNonAnsi(p.caracteres + perdus);
            return;
        }
    pertes << TPerteCaracteres{endroit, perdus};
}

// One character as the question shows it: itself, or its code when it
// would not be seen (a control, a combining mark, a blank).
QString citer(char32_t c)
{
    const QChar::Category cat = QChar::category(c);
    const bool invisible = !QChar::isPrint(c) || cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
                           cat == QChar::Mark_Enclosing || cat == QChar::Separator_Space ||
                           cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph;
    if (invisible)
        return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return TexteDuCaractere(c);
}

// "a", "a et b", "a, b et c"; past the limit, the first ones and "…".
QString enumerer(const QStringList &elements)
{
    if (elements.size() > MaxEndroitsCites)
        return elements.first(MaxEndroitsCites).join(QStringLiteral(", ")) + QStringLiteral(", ") + Points;
    if (elements.size() <= 1)
        return elements.join(QString());
    return elements.first(elements.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") + elements.last();
}

QString guillemets(const QString &nom)
{
    return QStringLiteral("« ") + Abreger(nom, MaxLongueurNom) + QStringLiteral(" »");
}

// Where a name stands among the names that would become one: "premier",
// "second" between two, "deuxième"... among more (never past the places
// cited).
QString rang(qsizetype position, qsizetype nombre)
{
    static const char *const rangs[] = {"premier", "deuxième", "troisième", "quatrième", "cinquième", "sixième"};
    static_assert(std::size(rangs) == std::size_t(MaxEndroitsCites));
    if (nombre == 2 && position == 1)
        return QStringLiteral("second");
    return QString::fromUtf8(rangs[position]);
}

// One line for each name that would become one with others: who they are,
// the name they would share, and the names the file will hold for those
// kept apart.
QStringList nomsConfondus(const QStringList &noms)
{
    const QStringList ecrits = NomsCommeEcrits(noms);
    QStringList convertis, cles;
    QSet<QString> separes;
    for (qsizetype i = 0; i < noms.size(); ++i) {
        convertis << TexteCommeAnsi(noms[i]);
        cles << CleNomOnglet(convertis[i]);
        if (ecrits[i] != convertis[i])
            separes.insert(cles[i]);
    }
    QStringList lignes;
    QSet<QString> dites;
    for (qsizetype i = 0; i < noms.size(); ++i) {
        if (!separes.contains(cles[i]) || dites.contains(cles[i]))
            continue;
        dites.insert(cles[i]);
        if (lignes.size() == MaxEndroitsCites) {
            lignes << Points;
            break;
        }
        QList<qsizetype> groupe;
        for (qsizetype j = i; j < noms.size(); ++j)
            if (cles[j] == cles[i])
                groupe << j;
        QStringList cites, numerotes;
        bool memeTexte = true, numerotesCoupes = false;
        for (qsizetype p = 0; p < groupe.size(); ++p) {
            const qsizetype j = groupe[p];
            memeTexte = memeTexte && convertis[j] == convertis[i];
            cites << guillemets(noms[j]);
            if (ecrits[j] == convertis[j])
                continue;
            if (p >= MaxEndroitsCites)
                numerotesCoupes = true;
            else
                numerotes << QStringLiteral("le ") + rang(p, groupe.size()) +
                                 (numerotes.isEmpty() ? QStringLiteral(" sera enregistré sous ")
                                                      : QStringLiteral(" sous ")) +
                                 guillemets(ecrits[j]);
        }
        QString ligne = enumerer(cites) +
                        (groupe.size() == 2 ? QStringLiteral(" deviendraient tous deux ")
                                            : QStringLiteral(" deviendraient tous ")) +
                        guillemets(convertis[i]) + (memeTexte ? QString() : QStringLiteral(" (à la casse près)")) +
                        QStringLiteral(" : ");
        if (numerotesCoupes)
            ligne += numerotes.join(QStringLiteral(", ")) + QStringLiteral(", ") + Points;
        else
            ligne += enumerer(numerotes);
        lignes << ligne;
    }
    return lignes;
}

} // namespace

QStringList NomsCommeEcrits(const QStringList &noms)
{
    // The names the file holds as they are stay as they are; the converted
    // names are wanted as they come, so that a number never takes one of
    // them.
    QStringList ecrits;
    QSet<QString> pris, voulus;
    for (const QString &nom : noms) {
        ecrits << TexteCommeAnsi(nom);
        (ecrits.last() == nom ? pris : voulus).insert(CleNomOnglet(ecrits.last()));
    }
    for (qsizetype i = 0; i < noms.size(); ++i) {
        if (ecrits[i] == noms[i])
            continue;
        QString nom = ecrits[i];
        if (pris.contains(CleNomOnglet(nom))) {
            int numero = 1;
            do
                nom = ecrits[i] + QStringLiteral("(%1)").arg(++numero);
            while (pris.contains(CleNomOnglet(nom)) || voulus.contains(CleNomOnglet(nom)));
        }
        ecrits[i] = nom;
        pris.insert(CleNomOnglet(nom));
    }
    return ecrits;
}

QStringList NomsDesCalculs(TFichPb &doc)
{
    QStringList noms;
    TListeCalculs &calculs = doc.Calculs();
    for (int i = 0; i < calculs.NbCalculs(); ++i)
        if (const TCalcul *c = calculs.Calcul(i))
            noms << c->nomtab;
    return noms;
}

QList<TPerteCaracteres> CaracteresPerdus(TFichPb &doc)
{
    QList<TPerteCaracteres> pertes;
    for (const QString &entree : doc.FH.Strings())
        noter(pertes,
              NomDeLigne(entree).compare(NomCommentaires, Qt::CaseInsensitive) == 0
                  ? QStringLiteral("le commentaire du document")
                  : QStringLiteral("les propriétés du document"),
              entree);
    noter(pertes, QStringLiteral("le mémo"), doc.MemoFich);
    noter(pertes, QStringLiteral("les données générales du document"), doc.GlobData());
    TListeCalculs &calculs = doc.Calculs();
    for (int i = 0; i < calculs.NbCalculs(); ++i)
        if (TCalcul *c = calculs.Calcul(i))
            noter(pertes, QStringLiteral("le calcul « ") + Abreger(c->nomtab, MaxLongueurNom) + QStringLiteral(" »"),
                  c->nomtab + CRLF + c->CalcToStr(false) + c->TexteHorsCalcul());
    return pertes;
}

QString QuestionCaracteresPerdus(const QList<TPerteCaracteres> &pertes, const QStringList &noms)
{
    QString tous;
    QStringList endroits;
    for (const TPerteCaracteres &p : pertes) {
        tous += p.caracteres;
        endroits << p.endroit;
    }
    QStringList cites;
    const QList<uint> codes = CaracteresNonAnsi(tous).toUcs4();
    for (qsizetype i = 0; i < codes.size() && i < MaxCaracteresCites; ++i)
        cites << citer(codes[i]);
    if (codes.size() > MaxCaracteresCites)
        cites << Points;
    QString confondus;
    for (const QString &ligne : nomsConfondus(noms))
        confondus += ligne + CRLF;
    return QStringLiteral("ces caractères ne peuvent être enregistrés dans le fichier et y seront remplacés par "
                          "« ? » : ") +
           cites.join(QLatin1Char(' ')) + CRLF + QStringLiteral("ils se trouvent dans ") + enumerer(endroits) + CRLF +
           confondus + QStringLiteral("enregistrer quand même ?");
}

// ---------------------------------------------------------------- TTextesCommeEcrits

TTextesCommeEcrits::TTextesCommeEcrits(TFichPb &doc) : m_doc(doc)
{
    try {
        const QStringList entrees = doc.FH.Strings();
        QStringList ecrites;
        for (const QString &e : entrees)
            ecrites << TexteCommeAnsi(e);
        if (ecrites != entrees) {
            m_entrees = entrees;
            m_entreesChangees = true;
            doc.FH.SetStrings(ecrites);
        }
        if (const QString memo = TexteCommeAnsi(doc.MemoFich); memo != doc.MemoFich) {
            m_memo = doc.MemoFich;
            m_memoChange = true;
            doc.MemoFich = memo;
        }
        if (const QString glob = TexteCommeAnsi(doc.GlobData()); glob != doc.GlobData()) {
            m_glob = doc.GlobData();
            m_globChangees = true;
            doc.SetGlobData(glob);
        }
        TListeCalculs &calculs = doc.Calculs();
        const QStringList noms = NomsCommeEcrits(NomsDesCalculs(doc));
        qsizetype suivant = 0;
        for (int i = 0; i < calculs.NbCalculs(); ++i) {
            TCalcul *c = calculs.Calcul(i);
            if (!c)
                continue;
            Calcul avant{i, {}, {}, {}};
            if (const QString &nom = noms[suivant++]; nom != c->nomtab) {
                avant.nom = c->nomtab;
                avant.nomChange = true;
                c->nomtab = nom;
            }
            // A text that could not be read is written as it was kept; the
            // data of every other calculation read their new text again.
            avant.illisible = c->Illisible() && !c->DAP().Modified();
            const QString texte = avant.illisible ? c->TexteBrut() : c->DAP().DAToStr(false);
            QString ecrit = TexteCommeAnsi(texte);
            if (ecrit != texte) {
                avant.texte = texte;
                avant.texteChange = true;
            }
            // Notes that no field reads, kept in the block after the data.
            if (const QString notes = TexteCommeAnsi(c->TexteHorsCalcul()); notes != c->TexteHorsCalcul()) {
                avant.horsCalcul = c->TexteHorsCalcul();
                avant.horsCalculChange = true;
                c->GarderTexteHorsCalcul(notes);
            }
            if (avant.nomChange || avant.texteChange || avant.horsCalculChange)
                m_calculs.push_back(avant);
            m_nomsChanges = m_nomsChanges || avant.nomChange;
            if (!avant.texteChange)
                continue;
            if (avant.illisible)
                c->GarderTexteIllisible(ecrit);
            else
                c->DAP().StrToDA(ecrit, TFichPb::VersionAppli);
        }
    } catch (...) {
        Retablir();
        throw;
    }
    doc.CalCRC();
    if (m_nomsChanges)
        doc.MajCRCTabs();
}

void TTextesCommeEcrits::Retablir()
{
    if (m_entreesChangees)
        m_doc.FH.SetStrings(m_entrees);
    if (m_memoChange)
        m_doc.MemoFich = m_memo;
    if (m_globChangees)
        m_doc.SetGlobData(m_glob);
    TListeCalculs &calculs = m_doc.Calculs();
    for (const Calcul &avant : m_calculs) {
        TCalcul *c = calculs.Calcul(avant.index);
        if (!c)
            continue;
        if (avant.nomChange)
            c->nomtab = avant.nom;
        if (avant.horsCalculChange)
            c->GarderTexteHorsCalcul(avant.horsCalcul);
        if (!avant.texteChange)
            continue;
        if (avant.illisible) {
            c->GarderTexteIllisible(avant.texte);
        } else {
            // Read again, the text gives back the data and their CRC, and
            // with it the calculation's modified state.
            QString texte = avant.texte;
            c->DAP().StrToDA(texte, TFichPb::VersionAppli);
        }
    }
    m_doc.CalCRC();
    if (m_nomsChanges)
        m_doc.MajCRCTabs();
}
