#include "settings/StoredFile.h"

#include "platform/CodePage.h"
#include "platform/SafeWrite.h"

#include <QFile>
#include <QStringDecoder>

namespace quorix::settings {

FileReadResult readStoredFile(const QString& nativePath)
{
    FileReadResult result;
    QFile file(nativePath);
    if (!file.exists()) {
        result.status = FileReadResult::Missing;
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = FileReadResult::Unreadable;
        result.errorText = file.errorString();
        return result;
    }
    result.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.status = FileReadResult::Unreadable;
        result.errorText = file.errorString();
        result.bytes.clear();
        return result;
    }
    result.status = FileReadResult::Read;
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
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        if (hadBom)
            *hadBom = true;
        return platform::decodeLocalText(bytes.mid(3));
    }
    if (bytes.startsWith("\xFF\xFE")) {
        if (hadBom)
            *hadBom = true;
        // Broken surrogates become U+FFFD, as in the other decodings.
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder.decode(QByteArrayView(bytes).sliced(2));
    }
    return platform::decodeLocalText(bytes);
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
