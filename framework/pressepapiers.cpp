/*
 * Puts data on the system clipboard. CopierPressePapiers wraps one format's bytes in a new
 * QMimeData and passes it to MettreDonneesPressePapiers. Unless told to empty the clipboard, that
 * function first copies in each format already there that the new data lacks.
 */
#include "pressepapiers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

const QString FormatHTMLPressePapiers = QStringLiteral("application/x-qt-windows-mime;value=\"HTML Format\"");

void MettreDonneesPressePapiers(QMimeData *donnees, bool vider)
{
    QClipboard *pp = QGuiApplication::clipboard();
    if (!vider) {
        // The clipboard holds one set of data: what is there goes into the new one.
        if (const QMimeData *avant = pp->mimeData()) {
            for (const QString &f : avant->formats())
                if (!donnees->hasFormat(f))
                    donnees->setData(f, avant->data(f));
        }
    }
    // The clipboard takes ownership of donnees here, so the caller must neither free nor reuse it.
    pp->setMimeData(donnees);
}

void CopierPressePapiers(const QString &format, const QByteArray &octets, bool vider)
{
    auto *donnees = new QMimeData;
    donnees->setData(format, octets);
    MettreDonneesPressePapiers(donnees, vider);
}
