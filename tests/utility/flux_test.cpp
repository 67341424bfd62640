#include "utility/flux.h"

#include "common/dossiertemp.h"
#include "utility/exception.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QList<QByteArray> LignesDe(const QByteArray &octets, int n)
{
    QByteArray donnees = octets;
    QBuffer b(&donnees);
    b.open(QIODevice::ReadOnly);
    QList<QByteArray> r;
    for (int i = 0; i < n; ++i)
        r.append(LireLigneFlux(b));
    return r;
}

} // namespace

TEST(LireLigneFlux, Cas)
{
    struct Cas
    {
        QByteArray octets;
        QList<QByteArray> attendu;
    };
    const QByteArray longue(700, 'x');
    const Cas cas[] = {
        {"ab\r\ncd", {"ab", "cd", "", ""}},
        {"ab\rcd", {"ab", "cd", ""}}, // a lone CR ends the line and keeps the byte after it
        {"projet=Beffroi\rnord\r\n\r\n", {"projet=Beffroi", "nord", "", ""}},
        {"a\r\rb\r\n", {"a", "", "b", ""}},
        {QByteArray(254, 'y') + "\rq", {QByteArray(254, 'y'), "q", ""}}, // the lone CR ends a slice
        {QByteArray(254, 'y') + "\r\nq", {QByteArray(254, 'y'), "q", ""}},
        {"ab\r\n\r\ncd\r\n", {"ab", "", "cd", ""}}, // an empty line, then the end
        {"", {""}},
        {"ab\r", {"ab", ""}},                  // CR as the last byte
        {longue + "\r\nz", {longue, "z", ""}}, // longer than one slice
        {QByteArray(254, 'y') + "\r\nq", {QByteArray(254, 'y'), "q"}},
        {QByteArray(255, 'y') + "\r\nq", {QByteArray(255, 'y'), "q"}},
        {QByteArray("\xe9t\xe9\r\n", 5), {QByteArray("\xe9t\xe9", 3), ""}}, // bytes unchanged
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.octets.left(20).toStdString());
        EXPECT_EQ(LignesDe(c.octets, int(c.attendu.size())), c.attendu);
    }
}

// Whether a line had its end (a CR, and its LF when one follows): what tells a
// header cut short from one that ends with its empty line.
TEST(LireLigneFlux, LigneTerminee)
{
    const struct
    {
        QByteArray octets;
        QByteArray ligne;
        bool terminee;
    } cas[] = {
        {"ab\r\ncd", "ab", true},
        {"\r\n", "", true},
        {"ab\r", "ab", false}, // the CR is the last byte
        {"\r", "", false},
        {"ab", "ab", false},
        {"", "", false},
        {QByteArray(254, 'y') + "\r\n", QByteArray(254, 'y'), true}, // the CR ends a slice
        {QByteArray(254, 'y') + "\r", QByteArray(254, 'y'), false},
        {"ab\rc", "ab", true}, // a lone CR ends its line too
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.octets.left(20).toStdString());
        QByteArray donnees = c.octets;
        QBuffer b(&donnees);
        b.open(QIODevice::ReadOnly);
        bool terminee = !c.terminee;
        EXPECT_EQ(LireLigneFlux(b, terminee), c.ligne);
        EXPECT_EQ(terminee, c.terminee);
    }
}

TEST(LireLigneFlux, LaPositionSuitLaLigneEtLeResteSeLit)
{
    QByteArray donnees("tete\r\ncorps\r\nfin");
    QBuffer b(&donnees);
    b.open(QIODevice::ReadOnly);
    EXPECT_EQ(LireLigneFlux(b), "tete");
    EXPECT_EQ(b.pos(), 6);
    EXPECT_EQ(LireResteFlux(b), "corps\r\nfin");
    EXPECT_TRUE(b.atEnd());
    EXPECT_EQ(LireResteFlux(b), "");
}

TEST(LireLigneFlux, UnCRFinalNeDepassePasLaFinDUnTamponInscriptible)
{
    // Seeking past the end of a writable buffer would pad it with zeros.
    QByteArray donnees("ab\r");
    QBuffer b(&donnees);
    b.open(QIODevice::ReadWrite);
    EXPECT_EQ(LireLigneFlux(b), "ab");
    EcrireFlux(b, "Z");
    EXPECT_EQ(donnees, QByteArray("ab\rZ"));
}

using FluxFichier = DossierTemp;

TEST_F(FluxFichier, EcrireEtRelireDansUnFichier)
{
    QFile f(chemin("a.bin"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    EcrireFlux(f, "ligne 1\r\nligne 2\r\n");
    EcrireFlux(f, QByteArray("\0\x01", 2));
    f.seek(0);
    EXPECT_EQ(LireLigneFlux(f), "ligne 1");
    EXPECT_EQ(LireLigneFlux(f), "ligne 2");
    EXPECT_EQ(LireResteFlux(f), QByteArray("\0\x01", 2));
}

TEST(EcrireFlux, UneEcritureRefuseeLeve)
{
    QByteArray donnees;
    QBuffer b(&donnees);
    b.open(QIODevice::ReadOnly);
    EXPECT_THROW(EcrireFlux(b, "x"), Exception);
}
