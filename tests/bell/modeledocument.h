#pragma once
// A plain model of an open bell document as the user made it, for the tests
// that drive the real window: the memo and, for each calculation, the texts
// of its mark, six inputs and two profiles as the form shows them; the
// selected tab; the text typed and not recorded yet; the undo and redo steps
// the user should find; and what the last save wrote. It knows nothing of the
// program: one recorded edit is one step, undoing a step selects its tab
// again, a save records the pending edit and leaves nothing to undo.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct ModeleDocument
{
    // The texts of a calculation, in this order.
    enum Champ
    {
        Repere,
        ZAxeRot,
        MasseJoug,
        ZJoug,
        MasseBattant,
        MasseVolAlliage,
        Angle,
        ProfilExt,
        ProfilInt,
        NbChamps
    };
    static constexpr int Memo = 0; // the one text of tab 0

    // valeurs[0] holds the memo alone; valeurs[i] the texts of calculation i.
    QList<QStringList> valeurs;
    int selection = 0;

    struct Etape
    {
        int objet;
        int champ;
        QString avant, apres;
    };
    QList<Etape> defaire, refaire; // newest first

    struct Saisie
    {
        int objet;
        int champ;
        QString avant;
    };
    std::optional<Saisie> enAttente;

    QList<QStringList> enregistre;

    // Typing into a field: what it showed before the typing began is what
    // an undo gives back.
    void taper(int objet, int champ, const QString &texte)
    {
        if (enAttente && (enAttente->objet != objet || enAttente->champ != champ))
            enregistrer();
        if (!enAttente)
            enAttente = Saisie{objet, champ, valeurs[objet][champ]};
        valeurs[objet][champ] = texte;
    }

    // A moment the program records the pending edit: one step when the text
    // changed, none otherwise.
    void enregistrer()
    {
        if (!enAttente)
            return;
        const Saisie s = *enAttente;
        enAttente.reset();
        const QString apres = valeurs[s.objet][s.champ];
        if (apres == s.avant)
            return;
        defaire.prepend(Etape{s.objet, s.champ, s.avant, apres});
        refaire.clear();
    }

    bool saisieChangee() const { return enAttente && valeurs[enAttente->objet][enAttente->champ] != enAttente->avant; }
    bool peutDefaire() const { return !defaire.isEmpty() || saisieChangee(); }
    bool peutRefaire() const { return !refaire.isEmpty(); }
    bool aEnregistrer() const { return valeurs != enregistre; }

    void selectionner(int onglet)
    {
        enregistrer();
        selection = onglet;
    }

    void annuler()
    {
        enregistrer();
        if (defaire.isEmpty())
            return;
        const Etape e = defaire.takeFirst();
        valeurs[e.objet][e.champ] = e.avant;
        selection = e.objet;
        refaire.prepend(e);
    }

    void retablir()
    {
        enregistrer();
        if (refaire.isEmpty())
            return;
        const Etape e = refaire.takeFirst();
        valeurs[e.objet][e.champ] = e.apres;
        selection = e.objet;
        defaire.prepend(e);
    }

    void sauver()
    {
        enregistrer();
        defaire.clear();
        refaire.clear();
        enregistre = valeurs;
    }
};
