#pragma once

#include <QString>
#include <QUrl>

namespace sorvani::pages {

// The addresses that the information pages hand to the URL launcher, built from the maker's
// configured values. Pure: nothing here opens anything.
namespace ContactLinks {

// mailto:<address>?subject=<subject>, with the subject percent-encoded (a space is %20).
QUrl mailto(const QString& address, const QString& subject);

// tel:<number> keeping only the digits 0-9 and "+" of the number as written for people.
QUrl tel(const QString& numberAsWritten);

// https://<host>/sorvani/privacy.html
QUrl privacyPage(const QString& host);

// The host name of a web address ("https://www.example.org/x" -> "www.example.org"); the
// text itself when it has no scheme.
QString hostOf(const QString& webAddress);

} // namespace ContactLinks

} // namespace sorvani::pages
