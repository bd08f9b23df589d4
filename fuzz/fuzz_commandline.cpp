// External commands are stored in the settings file as a program path and an argument line
// and split into argument vectors when they are started. Splitting must never crash or
// hang, and the words it gives must come back unchanged from a line that quotes them as a
// program expects its arguments quoted.
//
// The input's first line is the program path, the rest the argument line. Drive C: is an
// empty sandbox folder holding one program ("C:\Program Files\ed") and one document
// ("C:\A.TXT"), so the lookups of logical program paths meet real files inside it.
#include "platform/Launcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The word quoted so that the argument splitter gives it back: quotes around it when it is
// empty or holds a blank or a quote; a quote escaped by a backslash, and the backslashes
// just before a quote (or before the closing quote) doubled.
QString quoted(const QString& word)
{
    bool needsQuotes = word.isEmpty();
    for (QChar c : word)
        needsQuotes = needsQuotes || isBlank(c) || c == u'"';
    if (!needsQuotes)
        return word;
    QString out = QStringLiteral("\"");
    qsizetype slashes = 0;
    for (QChar c : word) {
        if (c == u'\\') {
            ++slashes;
            continue;
        }
        out += QString(c == u'"' ? slashes * 2 + 1 : slashes, u'\\') + c;
        slashes = 0;
    }
    out += QString(slashes * 2, u'\\') + u'"';
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QTemporaryDir sandbox;
    if (!sandbox.isValid())
        abort();
    const QString root = sandbox.path();
    QDir(root).mkdir(QStringLiteral("Program Files"));
    QFile program(root + QStringLiteral("/Program Files/ed"));
    QFile document(root + QStringLiteral("/A.TXT"));
    if (!program.open(QIODevice::WriteOnly) || program.write("#!/bin/sh\n") != 10 ||
        !document.open(QIODevice::WriteOnly) || document.write("#!/bin/sh\n") != 10)
        abort();
    program.close();
    document.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("QUORIX_DRIVES", QByteArray("C=" + QFile::encodeName(root)).constData(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quorix::platform;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = text.indexOf(u'\n');
    const QString path = cut < 0 ? text : text.left(cut);
    const QString args = cut < 0 ? QString() : text.mid(cut + 1);

    const QStringList words = splitArguments(args);
    QStringList line;
    for (const QString& word : words)
        line.append(quoted(word));
    if (splitArguments(line.join(u' ')) != words)
        __builtin_trap(); // a quoted word must split back to itself

    const QStringList command = splitCommandLine(text);
    if (!command.isEmpty() && command.first().contains(u'"'))
        __builtin_trap(); // quotes only group the program word

    const QList<QByteArray> argv = shellOpenArguments(path, args);
    if (argv.size() > text.size() + 2)
        __builtin_trap();
    return 0;
}
