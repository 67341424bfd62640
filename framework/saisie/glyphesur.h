#pragma once
// The pictures of the data-binding panel's four buttons, drawn by code: a
// hooked arrow back (undo), the same forward (redo), and a small arrow down
// (the lists). Qt draws the disabled look from them.
#include <QIcon>

// tag 1 undo, 2 undo list, 3 redo, 4 redo list.
QIcon GlypheUR(int tag);
