/*
 * Tests the type cache behind the Type column. typeCacheKey turns a file name into an upper-case
 * key. FileTypeName looks that key up or adds it, takes the type name from the MIME database or a
 * generated text, and appends a picture through the TypeImageSink once per new type. Programs are
 * keyed by their whole name, and their icon is read through a ProgramIconReader. firstProgramIcon
 * pulls the first icon out of PE bytes from buildPeWithIcon and must refuse damaged or oversized
 * data.
 */
#include "support/TestMain.h"

#include "PeBuilder.h"
#include "listing/FileTypeName.h"
#include "listing/PeIconReader.h"
#include "listing/RowColourRule.h"

#include <QImage>
#include <QTest>

#include <cstring>

using namespace quorix;

namespace {

// Stands in for the main image list: numbers pictures from 18 and remembers what came.
class FakeImages : public TypeImageSink
{
public:
    // An empty icon name adds nothing and returns -1; only real names are recorded and numbered.
    int appendTypeIcon(const QString& iconName, const QString&) override
    {
        if (iconName.isEmpty())
            return -1;
        names.append(iconName);
        return next++;
    }
    int appendProgramIcon(const QByteArray& ico) override
    {
        programs.append(ico);
        return next++;
    }
    int next = 18;
    QStringList names;
    QList<QByteArray> programs;
};

} // namespace

class TypeCacheTest : public QObject
{
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("extension") << u"a.txt"_qs << u".TXT"_qs;
        QTest::newRow("last dot") << u"a.tar.gz"_qs << u".GZ"_qs;
        QTest::newRow("none") << u"README"_qs << QString();
        // Programs key on the whole upper-cased name, so each program is its own type; a.exe.txt
        // still keys on .TXT because only the last extension counts.
        QTest::newRow("program") << u"Setup.exe"_qs << u"SETUP.EXE"_qs;
        QTest::newRow("exe inside") << u"a.exe.txt"_qs << u".TXT"_qs;
        QTest::newRow("digits and signs") << u"a.Mp3_-~"_qs << u".MP3_-~"_qs;
        // A trailing dot keys as a lone dot, unlike README, which has no key.
        QTest::newRow("dot only") << u"a."_qs << u"."_qs;
        QTest::newRow("accented") << u"a.caf\u00e9"_qs << u".CAF\u00c9"_qs;
        // Upper-casing uses full case mapping, so ß becomes SS and the key grows by one character.
        QTest::newRow("sharp s") << u"a.sto\u00df"_qs << u".STOSS"_qs;
    }

    void keys()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(typeCacheKey(name), key);
    }

    void sameExtensionSharesOneEntryAndOneImage()
    {
        TypeCache cache;
        FakeImages images;
        // A fresh cache holds 16 entries before any lookup, so new types number from 17.
        QCOMPARE(cache.count(), 16);
        const TypeLookup a = FileTypeName(cache, u"a.txt"_qs, u"C:\\ONE"_qs, &images, {});
        const TypeLookup b = FileTypeName(cache, u"B.TXT"_qs, u"C:\\TWO"_qs, &images, {});
        QCOMPARE(a.number, 17);
        // B.TXT keys as .TXT too, so the second lookup reuses entry 17 and picture 18 although it
        // comes from another folder.
        QCOMPARE(b.number, 17);
        QCOMPARE(a.imageIndex, 18);
        QCOMPARE(b.imageIndex, 18);
        QCOMPARE(images.names.size(), 1);
        QCOMPARE(cache.entry(17).key, u".TXT"_qs);
        QCOMPARE(cache.entry(17).imageIndex, u"18"_qs);
        // The locale is pinned to Japanese: the MIME database's Japanese comment is used.
        QVERIFY2(!a.typeName.endsWith(generatedTypeSuffix()), qPrintable(a.typeName));
        QCOMPARE(a.typeName, mimeTypeName(u".TXT"_qs));

        // Another folder later in the run: no new picture for a known type.
        FileTypeName(cache, u"c.Txt"_qs, u"D:"_qs, &images, {});
        QCOMPARE(cache.count(), 17);
        // The counter stays at 19: the single picture from the first lookup is all that was
        // appended.
        QCOMPARE(images.next, 19);
    }

    void unknownTypesGetGeneratedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typeName");
        QTest::newRow("unknown extension") << u"data.xyz"_qs << u"XYZ ﾌｧｲﾙ"_qs;
        // With no extension the generated name starts with a space before ﾌｧｲﾙ.
        QTest::newRow("no extension") << u"README"_qs << u" ﾌｧｲﾙ"_qs;
        QTest::newRow("unknown binary") << u"blob.bin"_qs << u"BIN ﾌｧｲﾙ"_qs;
    }

    void unknownTypesGetGeneratedNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, typeName);
        TypeCache cache;
        FakeImages images;
        const TypeLookup t = FileTypeName(cache, name, u"C:"_qs, &images, {});
        QCOMPARE(t.typeName, typeName);
        QCOMPARE(t.imageIndex, kNoIconImage);
        QCOMPARE(cache.entry(t.number).imageIndex, u"15"_qs);
        // Unknown types get no picture, and nothing reaches the image sink.
        QVERIFY(images.names.isEmpty());
    }

    void programsByIcon()
    {
        TypeCache cache;
        FakeImages images;
        QStringList opened;
        const ProgramIconReader reader = [&](const QString& path) -> std::optional<QByteArray> {
            opened.append(path);
            // A path containing Dos gets a PE built without resources, so no icon can be found in
            // it.
            MemoryByteSource bytes(
                quorix::test::buildPeWithIcon(qRgb(0, 0, 255), !path.contains(u"Dos")));
            return firstProgramIcon(bytes);
        };
        const TypeLookup win = FileTypeName(cache, u"Tool.exe"_qs, u"C:\\BIN"_qs, &images, reader);
        QCOMPARE(win.typeName, programTypeText());
        QCOMPARE(win.imageIndex, 18);
        QCOMPARE(rowColourFor(win.typeName, u"A"_qs), RowColour::Navy);
        // The file is read by its own name, not by the upper-case key.
        QCOMPARE(opened, QStringList{u"C:\\BIN\\Tool.exe"_qs});

        const TypeLookup dos = FileTypeName(cache, u"Dos.EXE"_qs, u"C:\\BIN"_qs, &images, reader);
        QCOMPARE(dos.typeName, programWithoutIconText());
        QCOMPARE(dos.imageIndex, kNoIconImage);
        QCOMPARE(rowColourFor(dos.typeName, u"R"_qs), RowColour::MaroonStruck);

        // Programs are cached per upper-case name: the same name elsewhere is not read.
        FileTypeName(cache, u"TOOL.EXE"_qs, u"D:\\OTHER"_qs, &images, reader);
        QCOMPARE(opened.size(), 2);
        // Tool.exe took 17 and Dos.EXE took 18; TOOL.EXE reused 17 without reading the file.
        QCOMPARE(cache.count(), 18);
    }

    void fullCacheStoresNothingMore()
    {
        TypeCache cache;
        FakeImages images;
        // Each add returns its number, 17 + i, until the cache holds 9998 entries; starting from
        // 16, that makes kCapacity 9982.
        for (int i = 0; i < TypeCache::kCapacity; ++i)
            QCOMPARE(cache.add({u".X%1"_qs.arg(i), u"15"_qs, u"x"_qs}), 17 + i);
        QCOMPARE(cache.count(), 9998);
        QVERIFY(cache.isFull());
        // A full cache refuses a new entry and returns number 0.
        QCOMPARE(cache.add({u".MORE"_qs, u"15"_qs, u"x"_qs}), 0);

        const TypeLookup t = FileTypeName(cache, u"a.txt"_qs, u"C:"_qs, &images, {});
        QCOMPARE(t.number, 0);
        QCOMPARE(t.imageIndex, kNoIconImage);
        // With no room the lookup still answers, with number 0, no picture, and the generated name
        // rather than the MIME comment a fresh cache gives for .TXT, and it stores nothing.
        QCOMPARE(t.typeName, u"TXT ﾌｧｲﾙ"_qs);
        QVERIFY(images.names.isEmpty());
        QCOMPARE(cache.count(), 9998);
        // Known types still come from the cache.
        QCOMPARE(FileTypeName(cache, u"b.x5"_qs, u"C:"_qs, &images, {}).number, 22);
    }

    void peIconDecodes()
    {
        MemoryByteSource bytes(quorix::test::buildPeWithIcon(qRgb(200, 10, 20)));
        const std::optional<QByteArray> ico = firstProgramIcon(bytes);
        QVERIFY(ico.has_value());
        const QImage image = QImage::fromData(*ico, "ICO");
        QCOMPARE(image.size(), QSize(16, 16));
        // Pixel (3,3) must carry the colour the PE was built with, which shows the icon decoded.
        QCOMPARE(QColor(image.pixel(3, 3)), QColor(200, 10, 20));
    }

    // A PNG icon image is taken when its header says at most 256 x 256 pixels: a larger one
    // could unpack to hundreds of megabytes while a folder is listed.
    void peIconPngSizes_data()
    {
        QTest::addColumn<quint32>("width");
        QTest::addColumn<quint32>("height");
        QTest::addColumn<bool>("taken");
        QTest::newRow("48") << 48u << 48u << true;
        QTest::newRow("256") << 256u << 256u << true;
        QTest::newRow("257 wide") << 257u << 16u << false;
        QTest::newRow("4000 high") << 16u << 4000u << false;
        QTest::newRow("zero") << 0u << 16u << false;
    }

    void peIconPngSizes()
    {
        QFETCH(quint32, width);
        QFETCH(quint32, height);
        QFETCH(bool, taken);
        QByteArray bytes = quorix::test::buildPeWithIcon(qRgb(1, 2, 3));
        char* image = bytes.data() + 0x200 + 0x100;
        // A PNG starts with its 8-byte signature and then the IHDR chunk's length and type, 16
        // bytes in all, so width and height follow at offsets 16 and 20, big-endian.
        memcpy(image, "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
        qToBigEndian<quint32>(width, image + 16);
        qToBigEndian<quint32>(height, image + 20);
        MemoryByteSource source(bytes);
        // A zero width is refused as well as any side over 256.
        QCOMPARE(firstProgramIcon(source).has_value(), taken);
    }

    void peIconRejectsDamage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = quorix::test::buildPeWithIcon(qRgb(1, 2, 3));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not MZ") << QByteArray(4096, 'x');
        QTest::newRow("no resources") << quorix::test::buildPeWithIcon(0, false);
        // Both cut rows end the data partway, so each read past the end must fail rather than
        // yield an icon.
        QTest::newRow("cut in headers") << good.left(0x100);
        QTest::newRow("cut in image") << good.left(0x200 + 0x180);
        QByteArray farHeader = good;
        // 0x3C is where the MZ header gives the offset of the PE header; here it points far past
        // the data.
        qToLittleEndian<quint32>(0x7FFFFFF0u, farHeader.data() + 0x3C);
        QTest::newRow("header offset past end") << farHeader;
        QByteArray hugeImage = good;
        qToLittleEndian<quint32>(0xFFFFFFF0u, hugeImage.data() + 0x200 + 0xA4);
        QTest::newRow("image size past end") << hugeImage;
        QByteArray loop = good;
        // 0x80000000 sets only the high bit with a zero offset, so the entry leads back to the
        // root directory; the test only finishes if the reader stops instead of following the
        // loop.
        qToLittleEndian<quint32>(0x80000000u, loop.data() + 0x200 + 0x30 + 20);
        QTest::newRow("directory points at root") << loop;
    }

    void peIconRejectsDamage()
    {
        QFETCH(QByteArray, bytes);
        MemoryByteSource source(bytes);
        QVERIFY(!firstProgramIcon(source).has_value());
    }
};

QUORIX_CORE_TEST(TypeCacheTest)
#include "tst_TypeCache.moc"
