// How test failures print Qt strings: as text, not as a dump of 2-byte objects, so a
// failed comparison of string lists stays readable and short in a CI log.
// Part of every test's precompiled header, so all test code prints them alike.
#pragma once
#include <QtCore/QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
