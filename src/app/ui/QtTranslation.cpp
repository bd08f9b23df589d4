#include "app/ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace quorix {

bool installQtTranslation(QCoreApplication& app)
{
    auto translator = std::make_unique<QTranslator>();
    // The program's own texts are Japanese everywhere; the user's locale does not choose.
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    // The application keeps it for the rest of the run.
    translator.release()->setParent(&app);
    return true;
}

} // namespace quorix
