#pragma once
// What the data tab strip and the data-binding panel ask of each other. The
// panel keeps the undo and redo stacks, into which the strip's commands go as
// records of their own; the strip gives the panel the objects of the selected
// tabs and carries out the undo or redo of its records. Each side holds the
// other through these interfaces only, so either can be tested with a fake.
//
// Tab records ("0" records) carry the strip's own text (urData), whose first
// letter names the command (A, S, R, C, X) and whose objects are named by
// their live identities in decimal.
#include <QList>
#include <QString>

class TObjTab;

// Implemented by the data-binding panel (TDataControl).
class IPanneauUndo
{
public:
    virtual ~IPanneauUndo() = default;
    // Pushes a tab record named urText onto the undo stack and empties the redo stack.
    virtual void EmpilerSelection(const QString &urText, const QString &urData) = 0;
    // Puts the opposite of a tab record just applied onto the other stack:
    // the redo stack after an undo (mode 11), the undo stack after a redo
    // (mode 12); the stack it came from is left alone.
    virtual void EmpilerInverseOnglets(int mode, const QString &urText, const QString &urData) = 0;
    // A display of the selected objects at the next idle moment.
    virtual void Afficher() = 0;
};

// Implemented by the data tab strip (TdcTabControl).
class ISelectionOnglets
{
public:
    virtual ~ISelectionOnglets() = default;
    // The objects of the selected tabs, in tab order.
    virtual QList<TObjTab *> ObjTabsSel() const = 0;
    // Selects the tabs holding these objects (objects no tab holds are
    // skipped), the last one as anchor, and brings the first into view.
    virtual void SetObjSel(const QList<TObjTab *> &objets) = 0;
    // Undoes (mode 11) or redoes (mode 12) a tab record.
    virtual void AppliquerUROnglets(int mode, const QString &urData) = 0;
};
