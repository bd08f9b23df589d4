#pragma once

// Where the help menu's home page and mail items lead. A build sets its own with
// -DQUORIX_HOME_PAGE="\"https://...\"" and -DQUORIX_MAIL_ADDRESS="\"name@example.org\""
// (CMAKE_CXX_FLAGS). Without them the home page is the program's own documentation
// (README.md beside the program, or in the source tree above the build folder) and the
// mail item opens a new message without a recipient.

#include <QString>
#include <QStringList>

#ifndef QUORIX_HOME_PAGE
#define QUORIX_HOME_PAGE ""
#endif
#ifndef QUORIX_MAIL_ADDRESS
#define QUORIX_MAIL_ADDRESS ""
#endif

namespace quorix {

// The maker line of the about box.
inline const QString kMakerLine = QStringLiteral("Quorix 開発チーム");

// The home page address: the build's, else a file: URL of the documentation found beside
// programFolder (native) or one folder up; empty when there is none.
QString homePageAddress(const QString& programFolder);

// "mailto:" followed by the build's address (empty by default).
QString mailAddress();

} // namespace quorix
