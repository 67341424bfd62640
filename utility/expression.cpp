/*
 * Evaluates an expression written as text, with numbers, quoted text, parentheses, operators with
 * priorities, built-in and caller-supplied functions, and variables with up to three indices. A
 * Lecteur walks the text from a position counted from 1. Its evaluer method runs a loop over two
 * stacks, one for operators and one for operands, and reads each operand with lireOperande, which
 * picks a reader by the first character. The parenthesis, list, argument and index readers call
 * evaluer again for what lies inside. When evaluer or lireOperande does not return Lu, it puts the
 * position back where it started, so the caller can try another reading. EvaluerExprPos passes a
 * position in and out, while EvaluerExpr requires the whole text to be used.
 */
#include "expression.h"

#include "nombres.h"
#include "operateurs.h"

#include <algorithm>
#include <limits>

namespace {

// What a reader reports: the text ended where the element was expected, the
// element was read, or the text at this place cannot be this element.
enum Resultat : int
{
    // Rien lets a caller tell text that stops too soon from wrong text: "(2+" gives Rien, because
    // the operand after + finds the end of the text.
    Rien = 0,
    Lu = 1,
    Invalide = 255
};

// Only A to Z count as letters. Callers pass car(), which already folds a to z, so any other
// letter, accented ones included, is never a letter here.
bool EstLettre(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}
bool EstChiffre(char16_t c)
{
    return c >= u'0' && c <= u'9';
}
bool EstCarNom(char16_t c)
{
    return EstLettre(c) || EstChiffre(c) || c == u'_';
}

// Holds references to the text and the two callbacks without copying them, so all three must
// outlive the reader. m_profondeur counts how many evaluer calls are running at once.
class Lecteur
{
public:
    Lecteur(const QString &texte, qsizetype pos, const TLireVariable &lireVariable,
            const TAppelerFonction &appelerFonction)
        : m_texte(texte), m_pos(pos), m_lireVariable(lireVariable), m_appelerFonction(appelerFonction)
    {
    }

    qsizetype pos() const { return m_pos; }
    void sauterEspaces()
    {
        // Only the space character is skipped. A tab ends the skip and then fails as an operand or
        // operator.
        while (brut() == u' ')
            ++m_pos;
    }
    int evaluer(Tvaleur &res, bool espacesSignificatifs);

private:
    // The character at the position, 0 outside the text.
    char16_t brut(qsizetype decalage = 0) const
    {
        const qsizetype p = m_pos + decalage;
        // Position p stands for index p-1. In "AB", position 3 gives 0, and every reader treats 0
        // as the end of the text.
        return p >= 1 && p <= m_texte.size() ? m_texte[p - 1].unicode() : char16_t(0);
    }
    // The same, a to z read as their capitals.
    char16_t car(qsizetype decalage = 0) const
    {
        const char16_t c = brut(decalage);
        return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
    }
    QString majuscules(qsizetype debut, qsizetype fin) const;

    Toperateur lireOperateur(bool sauter);
    bool lireUnaire(Toperateur &op, bool sauter);
    int lireOperande(Tvaleur &v, bool sauter);
    int lireParenthese(Tvaleur &v);
    int lireTexte(Tvaleur &v);
    int lireNombre(Tvaleur &v);
    int lireNom(Tvaleur &v);
    int lireVariable(Tvaleur &v);
    int lireListe(std::vector<Tvaleur> &valeurs, char16_t fermante, size_t maximum);

    const QString &m_texte;
    qsizetype m_pos; // counted from 1
    const TLireVariable &m_lireVariable;
    const TAppelerFonction &m_appelerFonction;
    int m_profondeur = 0;
};

QString Lecteur::majuscules(qsizetype debut, qsizetype fin) const
{
    // The range is half-open: debut 2 and fin 5 give the three characters at positions 2, 3 and 4.
    QString s = m_texte.mid(debut - 1, fin - debut);
    for (auto &c : s)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(char16_t(c.unicode() - (u'a' - u'A')));
    return s;
}

Toperateur Lecteur::lireOperateur(bool sauter)
{
    // The start is saved before the spaces are skipped, so a failed read gives the spaces back as
    // well.
    const qsizetype debut = m_pos;
    if (sauter)
        sauterEspaces();
    Toperateur o;
    const char16_t c = car();
    if (EstLettre(c)) {
        // A whole run of letters: ETAT is no operator, while in 2DIV3 the
        // digit ends the run.
        const qsizetype d = m_pos;
        while (EstLettre(car()))
            ++m_pos;
        const QString mot = majuscules(d, m_pos);
        static const std::pair<const char *, uint16_t> mots[] = {
            {"OU", CodeOp::Ou},   {"OUEX", CodeOp::Ouex}, {"ET", CodeOp::Et},
            {"NON", CodeOp::Non}, {"DIV", CodeOp::Div},   {"MOD", CodeOp::Mod},
        };
        // The run was upper-cased first, so "ou" and "Ou" both match OU. A longer run such as
        // "OUI" matches no entry.
        for (const auto &[texte, code] : mots)
            if (mot == QLatin1String(texte))
                o.op = code;
    } else if (c == u'<' || c == u'>' || c == u'=') {
        const qsizetype d = m_pos;
        // A run such as "=<" is compared as a whole and matches nothing, rather than being read as
        // = followed by <.
        while (car() == u'<' || car() == u'>' || car() == u'=')
            ++m_pos;
        const QString mot = m_texte.mid(d - 1, m_pos - d);
        static const std::pair<const char *, uint16_t> comparaisons[] = {
            {"=", CodeOp::Egal},      {"<>", CodeOp::Different},     {"<", CodeOp::Inferieur},
            {">", CodeOp::Superieur}, {"<=", CodeOp::InferieurEgal}, {">=", CodeOp::SuperieurEgal},
        };
        for (const auto &[texte, code] : comparaisons)
            if (mot == QLatin1String(texte))
                o.op = code;
    } else {
        switch (c) {
        case u'+':
            o.op = CodeOp::Plus;
            break;
        case u'-':
            o.op = CodeOp::Moins;
            break;
        case u'*':
            o.op = CodeOp::Fois;
            break;
        case u'/':
            o.op = CodeOp::Divise;
            break;
        case u'^':
            o.op = CodeOp::Puissance;
            break;
        case u'&':
            o.op = CodeOp::Concat;
            break;
        default:
            break;
        }
        // Only the one-character operators advance here. The other two branches have already moved
        // past their run.
        if (o.op != CodeOp::Aucun)
            ++m_pos;
    }
    // A result of Aucun is also what tells evaluer that the expression has ended.
    if (o.op == CodeOp::Aucun)
        m_pos = debut; // the characters are given back
    return o;
}

bool Lecteur::lireUnaire(Toperateur &op, bool sauter)
{
    const qsizetype debut = m_pos;
    Toperateur o = lireOperateur(sauter);
    // An operator that cannot be unary is given back, so that it can be read as a binary operator
    // or refused later.
    if (!o.unaire()) {
        m_pos = debut;
        return false;
    }
    // posUnaire makes appliquer use one operand instead of two.
    o.posUnaire = true;
    op = o;
    return true;
}

int Lecteur::evaluer(Tvaleur &res, bool espacesSignificatifs)
{
    // The counter goes back down on every exit, including one by exception.
    struct Niveau
    {
        int &p;
        explicit Niveau(int &profondeur) : p(profondeur) { ++p; }
        ~Niveau() { --p; }
    } niveau(m_profondeur);

    EffacerErreurValeur();
    sauterEspaces();
    const qsizetype debut = m_pos;
    // The limit is checked after the increment. It bounds the nesting of parentheses, lists,
    // arguments and indices.
    if (m_profondeur > MaxImbricationExpr)
        return Invalide;
    const bool sauter = !espacesSignificatifs;
    std::vector<Toperateur> operateurs;
    std::vector<Tvaleur> operandes;

    // Applies the operator on top of its stack to the top operand(s).
    auto appliquer = [&]() {
        // A unary operator rewrites the top operand in place. A binary one takes the top two
        // operands, top first, writes its result into the top slot and erases the operand below
        // it, so a stack [7,2] becomes a single entry.
        const Toperateur &o = operateurs.back();
        if (o.posUnaire)
            return o.resultat(operandes.back(), operandes.back(), operandes.back());
        const size_t n = operandes.size();
        if (n < 2)
            return false;
        if (!o.resultat(operandes[n - 1], operandes[n - 2], operandes[n - 1]))
            return false;
        operandes.erase(operandes.end() - 2);
        return true;
    };

    // Stays Invalide when an operator fails to apply.
    int resultat = Invalide;
    try {
        Toperateur unaire;
        // A leading sign, as in "-3+1", is read before the first operand.
        if (lireUnaire(unaire, sauter))
            operateurs.push_back(unaire);
        for (;;) {
            Tvaleur v;
            const int r = lireOperande(v, sauter);
            if (r != Lu) {
                resultat = r;
                break;
            }
            operandes.push_back(std::move(v));
            // A unary operator binds to its operand at once: -2^2 is (-2)^2.
            // One that does not suit its operand stays and fails below.
            if (!operateurs.empty() && operateurs.back().posUnaire && appliquer())
                operateurs.pop_back();
            // In "8-3-2", the second - has the same priority as the first, so 8-3 is reduced
            // before that - is pushed.
            const Toperateur nouveau = lireOperateur(sauter);
            bool echec = false;
            // Equal priorities are applied from the left.
            while (!operateurs.empty() && nouveau.priorite() <= operateurs.back().priorite()) {
                if (!appliquer()) {
                    echec = true;
                    break;
                }
                operateurs.pop_back();
            }
            if (echec)
                break;
            operateurs.push_back(nouveau);
            if (nouveau.op == CodeOp::Aucun) {
                // Even with no operator left, the loop above has run with Aucun's priority.
                // Success needs exactly one operand left after it; otherwise resultat stays
                // Invalide.
                if (operandes.size() == 1) {
                    res = std::move(operandes.back());
                    resultat = Lu;
                    // Trailing spaces are used up, so EvaluerExpr accepts "2 " as a whole
                    // expression.
                    sauterEspaces();
                }
                break;
            }
            // A sign right after a binary operator, as in "2*-3".
            if (lireUnaire(unaire, sauter))
                operateurs.push_back(unaire);
        }
    } catch (...) {
        m_pos = debut;
        throw;
    }
    // On failure the position goes back to just after the leading spaces.
    if (resultat != Lu)
        m_pos = debut;
    return resultat;
}

int Lecteur::lireOperande(Tvaleur &v, bool sauter)
{
    if (sauter)
        sauterEspaces();
    const qsizetype debut = m_pos;
    const char16_t c = car();
    int r;
    if (c == 0)
        return Rien;
    if (c == u'(')
        r = lireParenthese(v);
    else if (c == u'\'')
        r = lireTexte(v);
    else if (c == u'%')
        r = lireVariable(v);
    else if (c == u'?' || c == u'_' || EstLettre(c)) {
        // A name that is not a successful function call is read again as a variable. A Rien
        // result, such as from unclosed arguments, is not retried.
        r = lireNom(v);
        if (r == Invalide) {
            m_pos = debut;
            r = lireVariable(v);
        }
    } else
        r = lireNombre(v);
    if (r != Lu)
        m_pos = debut;
    return r;
}

int Lecteur::lireParenthese(Tvaleur &v)
{
    // Steps over '('.
    ++m_pos;
    const int r = evaluer(v, false);
    if (r != Lu)
        return r;
    if (car() == u')') {
        ++m_pos;
        return Lu;
    }
    // In "(2 3", the inner expression stops before 3, and 3 is not ')', so the result is Invalide.
    return car() == 0 ? Rien : Invalide;
}

int Lecteur::lireTexte(Tvaleur &v)
{
    ++m_pos;
    QString s;
    for (;;) {
        // A quote left open to the end of the text gives Rien.
        if (m_pos > m_texte.size())
            return Rien;
        const char16_t c = brut();
        if (c == u'\'') {
            if (brut(1) != u'\'') {
                ++m_pos;
                break;
            }
            // 'it''s' reads as it's. brut is used so that the case of the text is kept.
            ++m_pos; // two quotes in a row stand for one
        }
        s += QChar(c);
        ++m_pos;
    }
    v = Tvaleur::CreateValS(s);
    return Lu;
}

int Lecteur::lireNombre(Tvaleur &v)
{
    const qsizetype debut = m_pos;
    QString s;
    bool reel = false;
    for (;;) {
        const char16_t c = car();
        // car() folds e to E, so "1e5" is read as real. Digits, points and E are gathered without
        // checking their order, and the conversion decides.
        if (!EstChiffre(c) && c != u'.' && c != u'E')
            break;
        s += QChar(c);
        ++m_pos;
        if (c == u'.' || c == u'E')
            reel = true;
        // A sign is taken only right after E, so "1-2" stops at the minus.
        if (c == u'E' && (car() == u'+' || car() == u'-')) {
            s += QChar(car());
            ++m_pos;
        }
    }
    if (s.isEmpty())
        return Invalide;
    // ".5" becomes "0.5" before conversion.
    if (s.startsWith(QLatin1Char('.')))
        s.prepend(QLatin1Char('0'));
    bool ok;
    if (reel) {
        double d = 0;
        ok = TexteVersReel(s, d);
        if (ok)
            v = Tvaleur::CreateValD(d);
    } else {
        int32_t i = 0;
        ok = TexteVersEntier(s, i);
        if (ok)
            v = Tvaleur::CreateValI(i);
    }
    if (ok)
        return Lu;
    // A number that fails to convert reports Rien only if the text ends right after it.
    const bool finAtteinte = car() == 0;
    m_pos = debut;
    return finAtteinte ? Rien : Invalide;
}

int Lecteur::lireListe(std::vector<Tvaleur> &valeurs, char16_t fermante, size_t maximum)
{
    ++m_pos; // the opening bracket
    for (;;) {
        Tvaleur v;
        const int r = evaluer(v, false);
        if (r != Lu)
            return r;
        valeurs.push_back(std::move(v));
        const char16_t c = car();
        if (c == fermante) {
            ++m_pos;
            return Lu;
        }
        // With maximum 3, "[1,2,3,4]" stops at the third comma and gives Invalide.
        if (c != u',' || valeurs.size() >= maximum)
            return c == 0 ? Rien : Invalide;
        ++m_pos;
    }
}

int Lecteur::lireNom(Tvaleur &v)
{
    const qsizetype debut = m_pos;
    // A leading '?' skips the built-in functions and goes straight to the caller's callback.
    const bool question = car() == u'?';
    if (question)
        ++m_pos;
    if (!EstLettre(car()) && car() != u'_') {
        m_pos = debut;
        return Invalide;
    }
    const qsizetype debutNom = m_pos;
    while (EstCarNom(car()))
        ++m_pos;
    const QString nom = majuscules(debutNom, m_pos);
    TValArray args;
    if (car() == u'(') {
        // Function arguments have no count limit.
        const int r = lireListe(args, u')', std::numeric_limits<size_t>::max());
        if (r != Lu) {
            m_pos = debut;
            return r;
        }
    }
    if (!question) {
        const FonctionInterne f = ChercherFonction(nom);
        if (f.code >= 0) {
            // A built-in name given the wrong number of arguments, or whose call fails, is
            // Invalide, and lireOperande then tries it as a variable.
            if (static_cast<int>(args.size()) == f.arite && AppelerFonctionInterne(f.code, args, v))
                return Lu;
            m_pos = debut;
            return Invalide;
        }
    }
    // An empty callback is skipped, and a callback that returns no value leaves the name unread.
    if (m_appelerFonction) {
        std::optional<Tvaleur> r = m_appelerFonction(nom, args);
        if (r) {
            v = std::move(*r);
            return Lu;
        }
    }
    m_pos = debut;
    return Invalide;
}

int Lecteur::lireVariable(Tvaleur &v)
{
    const qsizetype debut = m_pos;
    const char16_t c = car();
    if (c == u'%') {
        ++m_pos;
        const char16_t d = car();
        // After '%', one marker among %, #, & and : may follow, and it becomes part of the name.
        if (d == u'%' || d == u'#' || d == u'&' || d == u':')
            ++m_pos;
    } else if (!EstLettre(c) && c != u'_') {
        return Invalide;
    }
    while (EstCarNom(car()))
        ++m_pos;
    // Without a variable reader, no variable can be read.
    if (!m_lireVariable) {
        m_pos = debut;
        return Invalide;
    }
    // The name is upper-cased and keeps any % prefix and marker.
    const QString nom = majuscules(debut, m_pos);
    TValArray indices;
    if (car() == u'[') {
        // At most three indices are read.
        const int r = lireListe(indices, u']', 3);
        if (r != Lu) {
            m_pos = debut;
            return r;
        }
    }
    // Indices that are not given default to 1.
    TIndTbl ind{1, 1, 1};
    for (size_t k = 0; k < indices.size(); ++k) {
        const int64_t i = indices[k].val_I();
        // An index beyond 32 bits is out of range anyway; clamping keeps it so.
        ind[k] = static_cast<int32_t>(std::clamp<int64_t>(i, INT32_MIN, INT32_MAX));
    }
    std::optional<Tvaleur> r = m_lireVariable(nom);
    if (!r) {
        m_pos = debut;
        return Invalide;
    }
    // The count of indices given is passed along with ind.
    r->Select(static_cast<int>(indices.size()), ind, true);
    v = std::move(*r);
    return Lu;
}

} // namespace

// Pos counts from 1. On success it ends after the expression and its trailing spaces; on failure
// or exception it is set to the start after the leading spaces. An exception is passed on.
bool EvaluerExprPos(Tvaleur &Res, const QString &Expr, int &Pos, const TLireVariable &LireVariable,
                    const TAppelerFonction &AppelerFonction, bool EspacesSignificatifs)
{
    Lecteur lecteur(Expr, Pos, LireVariable, AppelerFonction);
    lecteur.sauterEspaces();
    const auto debut = static_cast<int>(lecteur.pos());
    Tvaleur v;
    int r;
    try {
        r = lecteur.evaluer(v, EspacesSignificatifs);
    } catch (...) {
        Pos = debut;
        throw;
    }
    if (r != Lu) {
        Pos = debut;
        return false;
    }
    Res = std::move(v);
    Pos = static_cast<int>(lecteur.pos());
    return true;
}

bool EvaluerExpr(Tvaleur &Res, const QString &Expr)
{
    // The whole text must be the expression: a field that takes "2,5" or
    // "2 3" must not quietly take 2.
    int pos = 1;
    Tvaleur v;
    // Position size+1 means every character was used: "2,5" stops at position 2, not 4, so it is
    // refused.
    if (!EvaluerExprPos(v, Expr, pos) || pos != Expr.size() + 1)
        return false;
    Res = std::move(v);
    return true;
}
