/*
 * Tests CopierPressePapiers, which stores raw bytes under a given format with a NUL byte appended,
 * either beside what the clipboard holds or after clearing it. Existing text and images survive
 * when not clearing, and a second write in the same format replaces the first.
 */
#include "framework/sorties/pressepapiers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

TEST(PressePapiers, SansLeViderLesDeuxFormatsRestent)
{
    QClipboard *pp = QGuiApplication::clipboard();
    pp->setText(QStringLiteral("la note en texte"));
    CopierPressePapiers(FormatHTMLPressePapiers, "Version:0.9\r\n<b>note</b>", false);
    const QMimeData *d = pp->mimeData();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->text(), QStringLiteral("la note en texte"));
    // 25 bytes: the 24 given bytes plus the appended NUL.
    EXPECT_EQ(d->data(FormatHTMLPressePapiers), QByteArray("Version:0.9\r\n<b>note</b>\0", 25));

    CopierPressePapiers(FormatHTMLPressePapiers, "<i>autre</i>", false); // same format: replaced
    EXPECT_EQ(pp->mimeData()->data(FormatHTMLPressePapiers), QByteArray("<i>autre</i>\0", 13));
    EXPECT_EQ(pp->mimeData()->text(), QStringLiteral("la note en texte"));
}

TEST(PressePapiers, EnLeVidantSeulLeNouveauFormatReste)
{
    QClipboard *pp = QGuiApplication::clipboard();
    pp->setText(QStringLiteral("ancien"));
    CopierPressePapiers(FormatHTMLPressePapiers, "<b>x</b>", true);
    // Clearing first removes the earlier text; only the new format remains.
    EXPECT_FALSE(pp->mimeData()->hasText());
    EXPECT_EQ(pp->mimeData()->data(FormatHTMLPressePapiers), QByteArray("<b>x</b>\0", 9));
}

TEST(PressePapiers, UneImageDejaLaResteUneImage)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setPixel(1, 1, qRgb(0, 0, 255));
    QClipboard *pp = QGuiApplication::clipboard();
    pp->setImage(image);
    CopierPressePapiers(QStringLiteral("text/x-profil"), "0.5\t1.2", false);
    ASSERT_TRUE(pp->mimeData()->hasImage());
    // Both sides are converted to RGB32 so only pixel values are compared.
    EXPECT_EQ(pp->image().convertToFormat(QImage::Format_RGB32), image);
    EXPECT_EQ(pp->mimeData()->data("text/x-profil"), QByteArray("0.5\t1.2\0", 8));
}
