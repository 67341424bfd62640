/*
 * Checks the pair of stacks kept by TPilesUR. EmpilerUndo pushes a new edit, and DepilerUR pops
 * the newest record of the chosen stack. EmpilerInverse moves a popped record onto the other
 * stack, so an undo feeds redo and a redo feeds undo. The cases follow the names listed by Noms,
 * newest first.
 */
#include "framework/saisie/undoredo.h"

#include "framework/impression.h"

#include <gtest/gtest.h>

namespace {

// Records built here differ only by their name, which lets Noms show the stack order.
EnregUR Enreg(const QString &nom)
{
    EnregUR e;
    e.nom = nom;
    return e;
}

} // namespace

TEST(PilesUR, UneEditionVideLaPileRefaire)
{
    TPilesUR p;
    p.EmpilerUndo(Enreg(QStringLiteral("a")));
    p.EmpilerUndo(Enreg(QStringLiteral("b")));
    std::optional<EnregUR> e = p.DepilerUR(modeUndo);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->nom, QStringLiteral("b")); // newest first
    p.EmpilerInverse(modeUndo, *e);
    EXPECT_EQ(p.Noms(modeRedo), QStringList{QStringLiteral("b")});
    EXPECT_EQ(p.Noms(modeUndo), QStringList{QStringLiteral("a")});

    // A new edit after an undo empties the redo stack and sits above the remaining 'a'.
    p.EmpilerUndo(Enreg(QStringLiteral("c")));
    EXPECT_FALSE(p.PeutRefaire());
    EXPECT_EQ(p.Noms(modeUndo), (QStringList{QStringLiteral("c"), QStringLiteral("a")}));
}

TEST(PilesUR, UnRefaireRemetSurLaPileDefaire)
{
    TPilesUR p;
    p.EmpilerUndo(Enreg(QStringLiteral("a")));
    p.EmpilerInverse(modeUndo, *p.DepilerUR(modeUndo));
    std::optional<EnregUR> e = p.DepilerUR(modeRedo);
    ASSERT_TRUE(e);
    p.EmpilerInverse(modeRedo, *e);
    EXPECT_EQ(p.Noms(modeUndo), QStringList{QStringLiteral("a")});
    EXPECT_FALSE(p.PeutRefaire());
    EXPECT_FALSE(p.DepilerUR(modeRedo)); // an empty stack gives nothing
}

TEST(PilesUR, LesValeursGardentLeurTexteExact)
{
    // Blanks, line breaks and the characters that once separated the parts
    // of a record are plain characters of a value.
    const QString valeur = QStringLiteral("  0.1 0.0\r\n\x01\x02\x03 fin \r\n");
    EnregUR e;
    e.objets = {7, 9};
    e.relais << TValeursRelais{3, {valeur, QStringLiteral(" ")}};
    TPilesUR p;
    p.EmpilerUndo(e);
    // Undoing 'après' first leaves the record with the odd characters on top, so it is read back
    // after another record has been pushed and popped above it.
    p.EmpilerUndo(Enreg(QStringLiteral("après")));
    p.EmpilerInverse(modeUndo, *p.DepilerUR(modeUndo));
    const std::optional<EnregUR> lu = p.DepilerUR(modeUndo);
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->objets, (QList<uint64_t>{7, 9}));
    ASSERT_EQ(lu->relais.size(), 1);
    EXPECT_EQ(lu->relais[0].valeurs, (QStringList{valeur, QStringLiteral(" ")}));
}

TEST(PilesUR, ViderLesDeux)
{
    TPilesUR p;
    p.EmpilerUndo(Enreg(QStringLiteral("a")));
    // Placing 'b' straight on the redo stack gives both stacks content before Vider.
    p.EmpilerInverse(modeUndo, Enreg(QStringLiteral("b")));
    p.Vider();
    EXPECT_FALSE(p.PeutDefaire());
    EXPECT_FALSE(p.PeutRefaire());
}
