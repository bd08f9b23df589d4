#include "settings/StoredFile.h"

#include "platform/CodePage.h"
#include "platform/PathMapping.h"
#include "platform/ReadWholeFile.h"
#include "platform/SafeWrite.h"

#include <QStringDecoder>

namespace quorix::settings {

namespace {

// A UTF-16 file may hold half of a surrogate pair, which no UTF-8 file can: it reads as
// U+FFFD, the character a save then writes, so the value reads the same after the save.
QString withoutLoneSurrogates(QString text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

FileReadResult readStoredFile(const QString& nativePath)
{
    const platform::WholeFile file = platform::readWholeFile(platform::nativePathBytes(nativePath));
    FileReadResult result;
    switch (file.status) {
    case platform::WholeFile::Missing:
        result.status = FileReadResult::Missing;
        break;
    case platform::WholeFile::Failed:
        result.status = FileReadResult::Unreadable;
        result.errorText = file.errorText;
        break;
    case platform::WholeFile::Read:
        result.status = FileReadResult::Read;
        result.bytes = file.bytes;
        break;
    }
    return result;
}

FileWriteResult writeStoredFile(const QString& nativePath, const QByteArray& bytes)
{
    const platform::OpResult written = platform::writeFileSafely(nativePath, bytes);
    if (!written.ok)
        return {false, written.errorText};
    return {};
}

QString decodeStoredText(const QByteArray& bytes, bool* hadBom)
{
    if (hadBom)
        *hadBom = false;
    // Exactly one byte-order mark belongs to the file; any further one is text (U+FEFF)
    // and stays, so a save writes back what was read.
    constexpr auto KeepMarks = QStringConverter::Flag::ConvertInitialBom;
    if (bytes.startsWith("\xFF\xFE")) {
        if (hadBom)
            *hadBom = true;
        // An odd last byte becomes U+FFFD instead of vanishing.
        QStringDecoder decoder(QStringDecoder::Utf16LE,
                               KeepMarks | QStringConverter::Flag::Stateless);
        return withoutLoneSurrogates(decoder.decode(QByteArrayView(bytes).sliced(2)));
    }
    QByteArrayView text(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        if (hadBom)
            *hadBom = true;
        text = text.sliced(3);
    }
    if (!platform::isValidUtf8(text.toByteArray()))
        return platform::fromCp932(text.toByteArray());
    QStringDecoder decoder(QStringDecoder::Utf8, KeepMarks);
    return decoder.decode(text);
}

void setStoredWriteProbeForTests(std::function<void(qint64)> probe)
{
    if (!probe) {
        platform::setSafeWriteHookForTests({});
        return;
    }
    platform::setSafeWriteHookForTests(
        [probe = std::move(probe)](platform::SafeWriteStep step, qint64 written) {
            if (step == platform::SafeWriteStep::Write)
                probe(written);
            return 0;
        });
}

} // namespace quorix::settings
