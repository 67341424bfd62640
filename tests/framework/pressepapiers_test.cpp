/*
 * Checks what CopierPressePapiers leaves on the application's shared clipboard. When its last
 * argument is false, the plain text set before stays beside the new format. When it is true, only
 * the new format remains.
 */
#include "framework/pressepapiers.h"

#include <QClipboard>
#include <QGuiApplication>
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
    EXPECT_EQ(d->data(FormatHTMLPressePapiers), "Version:0.9\r\n<b>note</b>");

    // A second copy in a format already present replaces that format's data and still keeps the
    // earlier text.
    CopierPressePapiers(FormatHTMLPressePapiers, "<i>autre</i>", false); // same format: replaced
    EXPECT_EQ(pp->mimeData()->data(FormatHTMLPressePapiers), "<i>autre</i>");
    EXPECT_EQ(pp->mimeData()->text(), QStringLiteral("la note en texte"));
}

TEST(PressePapiers, EnLeVidantSeulLeNouveauFormatReste)
{
    QClipboard *pp = QGuiApplication::clipboard();
    pp->setText(QStringLiteral("ancien"));
    CopierPressePapiers(FormatHTMLPressePapiers, "<b>x</b>", true);
    // hasText being false shows that the earlier text was cleared, not only covered by the new
    // format.
    EXPECT_FALSE(pp->mimeData()->hasText());
    EXPECT_EQ(pp->mimeData()->data(FormatHTMLPressePapiers), "<b>x</b>");
}
