#pragma once
// The object that one tab of the data tab strip holds: tab 0 holds a plain
// one named "PG" (the memo page), every other tab a calculation.
#include "utility/objetsvivants.h"

#include <QString>

// Texts that name a tab's object (the tab strip's lists, the undo records)
// use its live identity (see utility/objetsvivants.h).
class TObjTab : public TObjetVivant
{
public:
    TObjTab() = default;

    // Copies src into this object; the copy is named after src with "(2)"
    // behind. A derived class runs this step first, then copies its own data.
    virtual void Assign(const TObjTab &src);

    QString nomtab;
};

// What tells tab names apart: two names with the same key are one name to
// the tabs, whose naming dialogs refuse the second (the letters A to Z
// compared without case, every other character as it is).
QString CleNomOnglet(const QString &nom);
