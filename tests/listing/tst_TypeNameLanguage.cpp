/*
 * Checks that mimeTypeName gives Japanese type names whatever the default QLocale is, and keeps
 * the database's untranslated name for a type that has no Japanese text. initTestCase stops the
 * whole case when the shared MIME database does not know text/plain. Each data row sets a default
 * locale, looks up an upper-case extension key, and restores the previous locale before the next
 * row runs.
 */
#include "support/SkipOrFail.h"
#include "support/TestMain.h"

#include "listing/FileTypeName.h"

#include <QLocale>
#include <QMimeDatabase>
#include <QScopeGuard>
#include <QTest>

using namespace quorix;
using namespace Qt::StringLiterals;

// Type names come in Japanese, like the rest of the program, whatever the machine's locale.
class TypeNameLanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without text/plain none of the expected names can come from the database, so the case
        // stops here through QUORIX_SKIP_OR_FAIL instead of failing row by row.
        if (!QMimeDatabase().mimeTypeForName(u"text/plain"_s).isValid())
            QUORIX_SKIP_OR_FAIL("no shared MIME database");
    }

    void japaneseWhateverTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typeName");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("English, text") << english << u".TXT"_s << u"平文テキストドキュメント"_s;
        QTest::newRow("English, JPEG") << english << u".JPG"_s << u"JPEG 画像"_s;
        QTest::newRow("English, shell script") << english << u".SH"_s << u"シェルスクリプト"_s;
        // The German row shows the Japanese result does not hinge on English being the default.
        QTest::newRow("German, text") << german << u".TXT"_s << u"平文テキストドキュメント"_s;
        // A type the database has no Japanese text for keeps its untranslated one.
        QTest::newRow("English, no Japanese text") << english << u".TOML"_s << u"TOML document"_s;
    }

    void japaneseWhateverTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, key);
        QFETCH(QString, typeName);
        // A default-constructed QLocale copies the current default before setDefault replaces it.
        const QLocale saved;
        QLocale::setDefault(locale);
        // QCOMPARE returns early on failure; the guard still puts the saved locale back, so a
        // failing row cannot leak its locale into later rows or tests.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(saved); });
        QCOMPARE(mimeTypeName(key), typeName);
    }
};

QUORIX_CORE_TEST(TypeNameLanguageTest)
#include "tst_TypeNameLanguage.moc"
