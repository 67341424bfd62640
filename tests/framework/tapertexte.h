#pragma once
// Types any text into a widget, one key per character, as a keyboard with
// those letters would: QTest's own typing knows the keys of few characters
// beyond ASCII, so any other character (°, θ, ł, an emoji) comes as a key
// that carries it as its text.
#include <QString>
#include <QTest>
#include <QWidget>

inline void TaperTexte(QWidget *champ, const QString &texte)
{
    for (const char32_t c : texte.toUcs4()) {
        const QString car = QString::fromUcs4(&c, 1);
        if (c < 0x80)
            QTest::keyClicks(champ, car);
        else
            QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_unknown, car, Qt::NoModifier);
    }
}
