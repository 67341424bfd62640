#pragma once
// Whether the text of a key press is a character typed into a field or an
// editing key of the field itself. The window system gives the editing keys a
// control character as text: Enter "\r", Escape, Tab, Backspace "\b" and,
// under X11 and Wayland, Delete "\x7f" (DEL). A filter of typed characters
// must let those keys through untouched, whatever characters it refuses.
#include <QString>

// True when texte is one character meant to be inserted: neither empty, nor
// several characters, nor a control character (below 32, or DEL).
inline bool CaractereTape(const QString &texte)
{
    if (texte.size() != 1)
        return false;
    const char16_t c = texte.at(0).unicode();
    return c >= 32 && c != 0x7F;
}
