/*
 * Holds the case changes, new-folder numbering and type text of the rename and new-folder
 * commands; transformedName goes through namePieces so only one-character pieces change case.
 */
#include "fileops/RenameRules.h"

#include "fileops/EditableName.h"
#include "fileops/RenameTexts.h"

namespace quorix {

namespace texts = rename_texts;

namespace {

QChar upperHalfWidth(QChar c)
{
    // Only ASCII a-z and A-Z shift by the fixed distance between the cases; full-width and
    // accented letters stay.
    return c >= u'a' && c <= u'z' ? QChar(char16_t(c.unicode() - (u'a' - u'A'))) : c;
}

QChar lowerHalfWidth(QChar c)
{
    return c >= u'A' && c <= u'Z' ? QChar(char16_t(c.unicode() + (u'a' - u'A'))) : c;
}

} // namespace

QString ToUpperHalfWidth(const QString& name)
{
    QString out = name;
    for (QChar& c : out)
        c = upperHalfWidth(c);
    return out;
}

QString ToLowerHalfWidth(const QString& name)
{
    QString out = name;
    for (QChar& c : out)
        c = lowerHalfWidth(c);
    return out;
}

QString CapitalizeFirst(const QString& name)
{
    QString out = ToLowerHalfWidth(name);
    if (!out.isEmpty())
        out[0] = upperHalfWidth(out[0]);
    return out;
}

QString transformedName(const QString& caption, RenameMode mode)
{
    if (mode != RenameMode::Upper && mode != RenameMode::Lower && mode != RenameMode::Capitalize)
        return caption;
    QString out;
    out.reserve(caption.size());
    bool first = true;
    for (const NamePiece& piece : namePieces(caption)) {
        // Only a piece that is one half-width letter changes; a double-byte character of a
        // Shift-JIS name is one piece of two and stays whole.
        if (piece.caption.size() != 1) {
            out += piece.caption;
        } else if (mode == RenameMode::Upper || (mode == RenameMode::Capitalize && first)) {
            out += upperHalfWidth(piece.caption.at(0));
        } else {
            out += lowerHalfWidth(piece.caption.at(0));
        }
        // first clears after the first piece whatever it holds, so under Capitalize a name such as
        // 1abc stays 1abc.
        first = false;
    }
    return out;
}

QString newFolderPath(const QString& currentDir,
                      const std::function<bool(const QString& logical)>& isFolder)
{
    QString path = currentDir + texts::kNewFolder;
    if (!isFolder(path))
        return path;
    // When (2) through (99) are all folders, the loop ends on the (99) path, which makeNewFolder
    // then reports as already existing.
    for (int n = 2; n <= 99; ++n) {
        path = currentDir + texts::kNewFolderNumbered + QString::number(n) +
               texts::kNewFolderNumberEnd;
        if (!isFolder(path))
            break;
    }
    return path;
}

QString renamedTypeText(const QString& shownName)
{
    const qsizetype dot = shownName.lastIndexOf(u'.');
    // No dot gives an empty extension and the suffix alone; report.txt gives TXT and the suffix; a
    // trailing dot also leaves the suffix alone.
    const QString extension = dot < 0 ? QString() : shownName.mid(dot).toUpper();
    if (extension == texts::kProgramExtension)
        return texts::kProgramType;
    return extension.mid(1) + texts::kFileTypeSuffix;
}

} // namespace quorix
