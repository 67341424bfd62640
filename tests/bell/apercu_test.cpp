#include "bell/apercu.h"

#include "common/dossiertemp.h"

#include <gtest/gtest.h>

#include <QTabWidget>

#include <memory>

TEST(Apercu, MontreLExemple)
{
    QString message;
    std::unique_ptr<QWidget> fenetre(CreerApercu(QString(), message));
    ASSERT_TRUE(fenetre);
    EXPECT_TRUE(message.isEmpty());
    auto *onglets = qobject_cast<QTabWidget *>(fenetre.get());
    ASSERT_TRUE(onglets);
    EXPECT_EQ(onglets->count(), 1);
}

class ApercuDocument : public DossierTemp
{
};

TEST_F(ApercuDocument, UnDocumentIllisibleNOuvreRien)
{
    QString message;
    std::unique_ptr<QWidget> fenetre(CreerApercu(chemin(QStringLiteral("absent.TLM")), message));
    EXPECT_FALSE(fenetre);
    EXPECT_FALSE(message.isEmpty());
}
