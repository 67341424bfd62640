#pragma once
// A damaged document met as a user meets it, in a real window: the program
// started on the file as the opening of a desktop starts it, the box the
// opening shows read, the tool bar's Save clicked and what the save said
// read, and the files kept beside the document.
#include "fenetrereelle.h"

#include "framework/saisie/dcmemo.h"

#include <QDir>
#include <QMetaObject>
#include <QStringList>

#include <optional>

class FenetreDocumentAbime : public FenetreReelle
{
protected:
    // The program started on the file as the opening of a desktop does: in
    // the windows' loop, so that the script can answer the boxes the
    // opening shows before the window does.
    void demarrerPendantLeScript(const QString &fichier)
    {
        QMetaObject::invokeMethod(
            qApp, [this, fichier] { demarrer({fichier}); }, Qt::QueuedConnection);
    }

    // The program's window is up, or a box is.
    bool ouvertureFinie()
    {
        return pilote->Attendre([&] { return boite() != nullptr || (f != nullptr && f->isVisible()); });
    }

    QString messageOuvert()
    {
        return pilote->Gui([] { return boite() != nullptr ? boite()->text() : QString(); });
    }

    // In the script: the program's window up on the file, the box its
    // opening showed, if any, read and answered. What the box said (empty
    // when none came); nothing when the window or the document did not come,
    // and the failure says where.
    std::optional<QString> ouvertureRepondue(const QString &fichier)
    {
        if (!ouvertureFinie()) {
            ADD_FAILURE() << "neither the window nor a box came";
            return std::nullopt;
        }
        const QString dit = messageOuvert();
        const bool repondu = dit.isEmpty() || (repondre(QMessageBox::Ok) && pilote->Attendre([&] {
                                 return boite() == nullptr && f != nullptr && f->isVisible();
                             }));
        if (!repondu || !fenetreServie())
            return std::nullopt;
        if (!pilote->Gui([&] { return documentOuvert(fichier); })) {
            ADD_FAILURE() << "the document open is not " << fichier.toStdString();
            return std::nullopt;
        }
        return dit;
    }

    // The tab of the calculation named nom read from a block of its own.
    static int ongletDe(const QString &nom)
    {
        for (int i = 1; i <= FBaseM2->TC->NbCalculs(); ++i)
            if (auto *c = dynamic_cast<TCalcul *>(FBaseM2->TC->ObjetTab(i)); c && c->nomtab == nom && !c->Illisible())
                return i;
        // Else the one that kept its text (its data damaged).
        for (int i = 1; i <= FBaseM2->TC->NbCalculs(); ++i)
            if (auto *c = dynamic_cast<TCalcul *>(FBaseM2->TC->ObjetTab(i)); c && c->nomtab == nom)
                return i;
        return -1;
    }

    // The tool bar's Save clicked; the document saved. What the save said
    // is the box up then (shown before the save's loop gives the script a
    // turn), empty when it said nothing.
    std::optional<QString> enregistrer()
    {
        if (!pilote->Cliquer(pilote->Gui([&] { return milieu(boutonOutil(f->Menus.AcFichEnr)); })) ||
            !pilote->Attendre([] { return boite() != nullptr || (FichPb != nullptr && !FichPb->DU.Modified()); }))
            return std::nullopt;
        return messageOuvert();
    }

    // A line typed at the end of the memo, its tab clicked first.
    bool taperDansLeMemo(const QString &ligne)
    {
        return pilote->Cliquer(pilote->Gui([&] { return ongletEcran(0); })) &&
               pilote->Attendre([&] { return f->MemoFich->isVisible(); }) &&
               pilote->Cliquer(pilote->Gui([&] { return milieu(f->MemoFich); })) &&
               pilote->Attendre([&] { return f->focusWidget() == f->MemoFich; }) &&
               pilote->Touches({QStringLiteral("ctrl+End"), QStringLiteral("Return")}) && pilote->Taper(ligne) &&
               pilote->Attendre([&] { return f->MemoFich->TexteMemo().endsWith(ligne); });
    }

    QStringList conserves() const
    {
        return QDir(dossier.path()).entryList({QStringLiteral("*.original*")}, QDir::Files | QDir::Hidden);
    }
};
