#pragma once
// The safety net of a document file. At the opening it learns, from the very
// bytes the reading parsed, the lines of the file that a save could lose:
// those missing from what a save would write once every calculation is
// written from its fields (a text kept as it stood goes as soon as its
// calculation is edited). Before a save over that file, it looks whether
// what is about to be written lacks one of them; the first such save keeps
// the file as it was read, byte for byte, beside it, under a name of its own
// (framework/documents/fichierconserve.h). Nothing here knows the document:
// it is handed texts.
#include "framework/documents/lignesnonplacees.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

class TFiletDocument
{
public:
    // Nothing read: nothing at risk.
    void Vider();

    // After a reading of chemin: its bytes as read and their permission bits
    // (-1 unknown), the file as text (lu, decoded as the reading decoded
    // it), and what a save would write once every calculation is written
    // from its fields (ecrit, through the file's code page). regeneree
    // tells the lines the writer makes anew whatever the file held (gets
    // the line's index in lu, from 0); disposition lists lines of the file
    // that are the layout's own where they stand (the version line), each
    // text once for each time it stands there.
    void Armer(const QString &chemin, const QByteArray &octets, int permissions, QStringView lu, QStringView ecrit,
               const std::function<bool(qsizetype index, QStringView ligne)> &regeneree,
               const QStringList &disposition = {});

    // Lines of the file read are at risk and the file is not kept yet.
    bool Arme() const { return !m_enRisque.isEmpty(); }
    // The lines at risk, in the order of the file, each line counted as
    // often as it is at risk.
    const QList<TLigneNonPlacee> &LignesEnRisque() const { return m_enRisque; }
    const QString &Chemin() const { return m_chemin; }
    const QByteArray &OctetsLus() const { return m_octets; }

    // What the opening says of them (their number, the first quoted, the
    // name of the file to be kept); empty when nothing is at risk.
    QString Avertissement() const;

    // How many lines at risk the text about to be written lacks (a line is
    // lacking when the text holds it fewer times than the file did); 0 when
    // nothing is at risk.
    qsizetype Manquantes(QStringView texte) const;

    // The file as read, kept beside it (or the copy an earlier save that
    // failed afterwards already kept, when it still holds the same bytes):
    // its name. Raises Exception with a French text when it cannot be kept.
    QString Conserver();
    // What the save's message says of the kept file, manquantes of whose
    // lines the document saved lacks.
    static QString TexteConservation(const QString &conserve, qsizetype manquantes);
    // The save that kept the file is done: nothing is at risk any more.
    void Desarmer();
    // The file kept, until the next reading.
    const QString &FichierConserve() const { return m_conserve; }

    // The line as the comparison sees it: a line made only of numbers
    // compares by their values ("8600" and "8600.00" are one line, blanks
    // between them do not count); any other line as it stands.
    static QString Cle(QStringView ligne);

private:
    QString m_chemin;
    QByteArray m_octets;
    int m_permissions = -1;
    QList<TLigneNonPlacee> m_enRisque;
    // For each line at risk (by its key), how many times the file holds it.
    QHash<QString, qsizetype> m_requis;
    QString m_conserve;
};

// The text with each tag on a line of its own: a closing tag that follows a
// value's last line (a value without a final line end: "mémo< délimstr A >"),
// and text after a tag on its line ("< délimstr B >12", the blanks next to the
// tag aside). The value's line, or the text, is then compared alone, whether
// the file had the tag there or on a line of its own, and a tag with text
// after it is no damaged tag that the writer makes anew.
QString BalisesSurLeurLigne(QStringView texte);
