/*
 * Tests TDoUndo. Its modified state comes from a change counter, which an optional
 * OnDemandeEtatExt callback can override, and OnChgEtat and OnClearModified report changes to that
 * state. Its action history works through DoAction, which runs a TDudAction callback and records
 * the action only when the callback accepts. UndoAction and RedoAction replay whole groups, and a
 * new action after an undo deletes the undone ones. Journal's callback pushes each action's li1 on
 * do or redo and pops it on undo, so valeurs shows which actions are currently applied.
 */
#include "framework/documents/doundo.h"

#include <gtest/gtest.h>

TEST(DoUndo, EtatExterne)
{
    TDoUndo du;
    EXPECT_FALSE(du.Modified());
    bool reponse = true;
    // Once set, the external callback decides the answer: Modified returns whatever it writes,
    // even while the counter is zero.
    du.OnDemandeEtatExt = [&](bool &m) { m = reponse; };
    EXPECT_TRUE(du.Modified());
    reponse = false;
    EXPECT_FALSE(du.Modified());
}

TEST(DoUndo, CompteEtGenerationPuisEffacement)
{
    TDoUndo du;
    int effacements = 0;
    du.OnClearModified = [&](TDoUndo &) { ++effacements; };
    // Each SetModified(true) adds one to both counts. SetModified(false) resets both to 0 and
    // fires OnClearModified exactly once.
    du.SetModified(true);
    du.SetModified(true);
    EXPECT_TRUE(du.Modified());
    EXPECT_EQ(du.NbModifsFichier(), 2);
    EXPECT_EQ(du.NbModifsFichierCumulees(), 2);
    du.SetModified(false);
    EXPECT_FALSE(du.Modified());
    EXPECT_EQ(du.NbModifsFichier(), 0);
    EXPECT_EQ(du.NbModifsFichierCumulees(), 0);
    EXPECT_EQ(effacements, 1);
}

TEST(DoUndo, PasDeReentreeDansLaDemande)
{
    TDoUndo du;
    int appels = 0;
    bool interne = true;
    du.OnDemandeEtatExt = [&](bool &m) {
        ++appels;
        // Inside the callback, Modified does not call it again; it answers from the counter alone,
        // which is 0, hence false.
        interne = du.Modified(); // answered from the count alone
        m = true;
    };
    EXPECT_TRUE(du.Modified());
    EXPECT_EQ(appels, 1);
    EXPECT_FALSE(interne);
}

TEST(DoUndo, LaDemandeQuiEchoueLibereLaGarde)
{
    TDoUndo du;
    int appels = 0;
    du.OnDemandeEtatExt = [&](bool &) {
        ++appels;
        throw std::runtime_error("x");
    };
    // The second call reaches the callback again, so the guard is released even when the callback
    // throws.
    EXPECT_THROW(du.Modified(), std::runtime_error);
    EXPECT_THROW(du.Modified(), std::runtime_error);
    EXPECT_EQ(appels, 2);
}

TEST(DoUndo, NotificationDEtat)
{
    TDoUndo du;
    std::vector<std::tuple<bool, bool, bool>> vus;
    du.OnChgEtat = [&](bool c, bool u, bool r) { vus.emplace_back(c, u, r); };
    du.SetModified(true);
    // Three notifications: the set, then the clear, then the write of false.
    du.SetModified(false); // the clear tells it, then the write
    ASSERT_EQ(vus.size(), 3u);
    EXPECT_EQ(vus[0], std::make_tuple(true, false, false));
    EXPECT_EQ(vus[1], std::make_tuple(false, false, false));
    EXPECT_EQ(vus[2], std::make_tuple(false, false, false));
    vus.clear();
    du.ClearActions();
    // ModifSvg raises the cumulated count to 1 with a single notification, but Modified stays
    // false.
    du.ModifSvg(); // the save generation alone tells nothing
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(du.NbModifsFichierCumulees(), 1);
    EXPECT_FALSE(du.Modified());
}

namespace {
// A stack of values that the actions push and pop, to see undo and redo at work.
struct Journal
{
    std::vector<int64_t> valeurs;
    QStringList appels;
    TDudAction proc()
    {
        // Setting res to true accepts every action type, so each DoAction is recorded.
        return [this](TTypeAction t, TDUAction &a, bool &res) {
            res = true;
            switch (t) {
            case TTypeAction::duDO:
            case TTypeAction::duREDO:
                valeurs.push_back(a.li1);
                appels << QStringLiteral("+%1").arg(a.li1);
                break;
            case TTypeAction::duUNDO:
                valeurs.pop_back();
                appels << QStringLiteral("-%1").arg(a.li1);
                break;
            case TTypeAction::duDELETE:
                appels << QStringLiteral("x%1").arg(a.li1);
                break;
            }
        };
    }
};
} // namespace

TEST(DoUndo, GroupeDefaitEtRefaitEnUneFois)
{
    Journal j; // outlives the tracker, which tells it of the forgotten actions
    TDoUndo du;
    // The last argument comes back as a.li1, which is why valeurs ends as {0, 1, 2, 3}.
    du.DoAction("zero", j.proc(), false, 1, 0);
    du.DebutGroupement();
    for (int i = 1; i <= 3; ++i)
        du.DoAction("g", j.proc(), false, 1, i);
    du.FinGroupement();
    EXPECT_EQ(du.NbModifsFichier(), 4);
    // The three grouped actions are undone in one call: the count drops from 4 to 1 and three
    // actions count as undone.
    du.UndoAction();
    EXPECT_EQ(j.valeurs, std::vector<int64_t>({0}));
    EXPECT_EQ(du.NbModifsFichier(), 1);
    EXPECT_EQ(du.NbActionsDefaites(), 3);
    du.RedoAction();
    EXPECT_EQ(j.valeurs, std::vector<int64_t>({0, 1, 2, 3}));
    EXPECT_EQ(du.NbModifsFichier(), 4);
    // The cumulated count only grows: 4 after the actions, plus 3 for the undo and 3 for the redo,
    // giving 10.
    EXPECT_EQ(du.NbModifsFichierCumulees(), 10);
}

TEST(DoUndo, UneNouvelleActionOublieLesActionsDefaites)
{
    Journal j; // outlives the tracker, which tells it of the forgotten actions
    TDoUndo du;
    du.DoAction("a", j.proc(), false, 1, 1);
    du.DoAction("b", j.proc(), false, 1, 2);
    du.UndoAction();
    // The undone "b" is forgotten and its callback is called with duDELETE ("x2"). The history
    // lists the newest action first.
    du.DoAction("c", j.proc(), false, 1, 3);
    EXPECT_EQ(du.NbActionsDefaites(), 0);
    EXPECT_TRUE(j.appels.contains("x2"));
    EXPECT_EQ(du.DBGLireActions(), QStringList({"c", "a"}));
    QString nom;
    ASSERT_NE(du.PrecedenteAction(nom), nullptr);
    EXPECT_EQ(nom, "c");
}

TEST(DoUndo, ActionsMalFormeesOuRefusees)
{
    TDoUndo du;
    QStringList messages;
    du.OnMessage = [&](const QString &m) { messages << m; };
    // With no callback, nothing is recorded and a design message is sent. An empty name is
    // reported yet still recorded.
    du.DoAction("a", TDudAction(), false, 1);
    EXPECT_EQ(du.NbActionsFaites(), 0);
    du.DoAction(
        "", [](TTypeAction, TDUAction &, bool &r) { r = true; }, false, 0);
    EXPECT_EQ(du.NbActionsFaites(), 1); // recorded all the same
    EXPECT_EQ(messages,
              QStringList({"erreur conception: procDud=Nil", "erreur conception: nomAction ne peut être vierge"}));
    du.DoAction(
        "refus", [](TTypeAction, TDUAction &, bool &r) { r = false; }, false, 1);
    EXPECT_EQ(du.NbActionsFaites(), 1);
    EXPECT_EQ(du.NbModifsFichier(), 0);
    // An exception from the callback reaches the caller, and the action is not recorded.
    EXPECT_THROW(du.DoAction(
                     "leve", [](TTypeAction, TDUAction &, bool &) { throw std::runtime_error("x"); }, false, 1),
                 std::runtime_error);
    EXPECT_EQ(du.NbActionsFaites(), 1);
}
