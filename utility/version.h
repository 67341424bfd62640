#pragma once
// The revision of the running program, from the version the build gives.
#include <QString>

// "Révision " and four numbers joined by "." (a version 1.1 reads 1.1.0.0);
// "informations de révision non accessibles" when the build gave none.
QString InfoRevision();

// The same from a version text ("1.2.3"); exposed for the tests.
QString TexteRevision(const QString &version);
