#pragma once
// The undo and redo records of the data-binding panel and their two stacks.
// A record keeps its parts as typed fields: the values of the bound controls
// come back exactly as they were taken (line breaks, blanks at either end and
// any character included), and objects and relays are named by their live
// identities (utility/objetsvivants.h), so a record that outlives one of them
// simply finds nothing there. Records exist only while the program runs.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class TDataControl;

// Modes of an undo-redo application.
constexpr int modeUndo = 11;
constexpr int modeRedo = 12;

// Kinds of record.
inline constexpr QChar urOnglets = QChar(u'0');   // an operation of the data tab strip
inline constexpr QChar urControles = QChar(u'1'); // an edit of bound controls
inline constexpr QChar urProcedure = QChar(u'2'); // a change undone by a procedure
inline constexpr QChar urPanneau = QChar(u'3');   // the newest record of another panel

// Undoes (ur = modeUndo) or redoes (modeRedo) a change of its own and leaves
// in urData what the opposite operation will need.
using TUndoRedoProc = std::function<void(TDataControl *sender, int ur, QString &urData)>;

// The values of one bound control in an edit record: one per edited object,
// in the order of the record's objects.
struct TValeursRelais
{
    uint64_t relais = 0;
    QStringList valeurs;
};

struct EnregUR
{
    QChar genre = urControles;
    QString nom;                  // what the undo list shows
    QString donnees;              // urOnglets: the strip's text; urProcedure: the procedure's data
    QList<uint64_t> objets;       // urControles: the edited objects
    QList<TValeursRelais> relais; // urControles: the changed controls
    TUndoRedoProc proc;           // urProcedure
    uint64_t panneau = 0;         // urPanneau
};

// The two stacks, newest record first. There is no limit on their size.
class TPilesUR
{
public:
    // An edit or a tab operation: on top of the undo stack; the redo stack is emptied.
    void EmpilerUndo(const EnregUR &enreg);
    // The newest record of the undo stack (modeUndo) or of the redo stack
    // (modeRedo), taken off it; nothing when that stack is empty.
    std::optional<EnregUR> DepilerUR(int mode);
    // The opposite of a record just applied: on top of the redo stack after
    // an undo, of the undo stack after a redo; the other stack is left alone.
    void EmpilerInverse(int mode, const EnregUR &enreg);
    void Vider();

    bool PeutDefaire() const { return !FaDefaire.isEmpty(); }
    bool PeutRefaire() const { return !FaRefaire.isEmpty(); }
    const QList<EnregUR> &Pile(int mode) const { return mode == modeUndo ? FaDefaire : FaRefaire; }
    // The names of the records of one stack, newest first: the entries of
    // its list, in which choosing entry n applies n + 1 steps.
    QStringList Noms(int mode) const;

private:
    QList<EnregUR> FaDefaire;
    QList<EnregUR> FaRefaire;
};
