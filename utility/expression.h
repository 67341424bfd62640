#pragma once
// The evaluator of the expression language: word operators OU, OUEX, ET,
// NON, DIV, MOD; constants VRAI and FAUX; built-in functions such as SIN,
// RAC2 or ARRONDIR. It reads an expression out of a text and computes its
// value as a Tvaleur.
#include "valeur.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The argument values handed to a host's function.
using TValArray = std::vector<Tvaleur>;

// A host's variables: the value of the upper-cased name (with its leading
// "%" when it has one), or nothing when the name is unknown.
using TLireVariable = std::function<std::optional<Tvaleur>(const QString &nom)>;
// A host's functions: the value of the upper-cased name (without "?") for the
// given arguments, or nothing when the name is unknown.
using TAppelerFonction = std::function<std::optional<Tvaleur>(const QString &nom, const TValArray &args)>;

// Parentheses, arguments and indices may nest this deep; an expression that
// nests deeper is reported invalid rather than exhausting the stack.
constexpr int MaxImbricationExpr = 256;

// Reads one expression of Expr starting at position Pos (counted from 1).
// True when an expression was read: Res becomes its value and Pos points just
// past it and the spaces after it (the rest of the text is not checked).
// False when no expression could be read: Res is untouched and Pos is at the
// first non-space character at or after where reading began. With
// EspacesSignificatifs, a space ends the top-level expression.
// Raised to the caller (Res untouched, Pos put back as for a failure):
// EErrAffectation (a text where a number is needed), EErrIndice (a host's
// variable indexed wrongly), EDivisionParZero and EDebordementEntier (DIV and
// MOD).
bool EvaluerExprPos(Tvaleur &Res, const QString &Expr, int &Pos, const TLireVariable &LireVariable = nullptr,
                    const TAppelerFonction &AppelerFonction = nullptr, bool EspacesSignificatifs = false);

// The whole text from its first character, without host variables or
// functions. Anything but spaces after the expression ("2 3", "1+2)", the
// French "2,5") makes it false with Res untouched: a value read from a field
// is never the front part of what was typed.
bool EvaluerExpr(Tvaleur &Res, const QString &Expr);
