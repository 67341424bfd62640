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
            // An image is held as an image, not as bytes: it is carried as one.
            const QString image = QStringLiteral("application/x-qt-image");
            if (avant->hasImage() && !donnees->hasImage())
                donnees->setImageData(avant->imageData());
            for (const QString &f : avant->formats())
                if (f != image && !donnees->hasFormat(f))
                    donnees->setData(f, avant->data(f));
        }
    }
    pp->setMimeData(donnees);
}

void CopierPressePapiers(const QString &format, const QByteArray &octets, bool vider)
{
    auto *donnees = new QMimeData;
    // Readers of raw formats expect the bytes to end with a NUL, as on Windows.
    donnees->setData(format, octets + '\0');
    MettreDonneesPressePapiers(donnees, vider);
}
