/*
 * Rules for the 26 Alt+letter slots: converting stored texts to a slot and back, and splitting a
 * command line at its first space. It also computes the value a placeholder proposes for the
 * selected entry, maps the prompt's shown text back to that value, and expands the template at OK.
 * Paths are split at backslashes and colons.
 */
#include "commands/ExternalCommand.h"

#include "commands/CommandTexts.h"
#include "platform/PathMapping.h"

namespace quorix {

namespace {

// Index where the file name of p starts: after its last backslash or colon.
qsizetype fileNameStart(const QString& p)
{
    // lastIndexOf gives -1 when a separator is missing, so a bare name starts at 0. For
    // "C:\dir\a.txt" the name starts at 7.
    return qMax(p.lastIndexOf(u'\\'), p.lastIndexOf(u':')) + 1;
}

// p without its extension: the last dot of the file name and what follows it.
QString withoutExtension(const QString& p)
{
    const qsizetype dot = p.lastIndexOf(u'.');
    // A dot inside a folder name is ignored. "C:\v1.2\readme" comes back unchanged, while
    // "C:\dir\a.tar.gz" becomes "C:\dir\a.tar".
    return dot >= fileNameStart(p) ? p.left(dot) : p;
}

} // namespace

ExternalCommandSlot slotFromStored(const QString& commandLine, const QString& flag,
                                   const QString& displayName)
{
    ExternalCommandSlot slot{commandLine, flag == command_texts::kArgFlagYes, displayName, {}};
    // An empty flag is neither "Y" nor "N", so it is kept as a hand-written flag and written back
    // as empty.
    if (flag != command_texts::kArgFlagYes && flag != command_texts::kArgFlagNo)
        slot.HandWrittenFlag = flag;
    return slot;
}

QString storedArgFlag(const ExternalCommandSlot& slot)
{
    if (slot.ArgFlag)
        return command_texts::kArgFlagYes;
    return slot.HandWrittenFlag.value_or(command_texts::kArgFlagNo);
}

QString storedCommandLine(const QString& typed)
{
#ifdef Q_OS_WIN
    // Letter by letter, so the length of the text never changes.
    QString upper = typed;
    for (QChar& c : upper)
        c = c.toUpper();
    return upper;
#else
    return typed;
#endif
}

QString programPart(const QString& commandLine)
{
    const qsizetype space = commandLine.indexOf(u' ');
    return space < 0 ? commandLine : commandLine.left(space);
}

QString argumentPart(const QString& commandLine)
{
    const qsizetype space = commandLine.indexOf(u' ');
    return space < 0 ? QString() : commandLine.mid(space + 1);
}

QString selectedEntryPath(const QString& currentDir, const QString& name)
{
    // At a drive root, currentDir "C:" gives "C:\name".
    return currentDir + u'\\' + name;
}

QString placeholderValue(QChar letter, const QString& p)
{
    switch (letter.unicode()) {
    case u'A':
        return p;
    case u'B':
        return withoutExtension(p);
    case u'C':
        return p.mid(fileNameStart(p));
    case u'D':
        return withoutExtension(p.mid(fileNameStart(p)));
    default:
        return {};
    }
}

QString proposedArgument(const QString& commandLine, const QString& p)
{
    QString value;
    // Later letters overwrite earlier ones. For p = "C:\dir\a.txt" and the line "x $A $C", the
    // proposal is "a.txt".
    for (QChar letter : {u'A', u'B', u'C', u'D'}) {
        if (commandLine.contains(QString(u'$') + letter, Qt::CaseSensitive))
            value = placeholderValue(letter, p);
    }
    return value;
}

QString argumentFromShown(const QString& shown, const QString& proposed)
{
    const QString shownProposal = platform::displayPath(proposed);
    // When displayPath leaves the proposal unchanged or gives empty text, the shown text is taken
    // exactly as typed.
    if (shownProposal == proposed || shownProposal.isEmpty())
        return shown;
    QString argument = shown;
    return argument.replace(shownProposal, proposed);
}

QString expandTemplate(const QString& templ, const QString& argument)
{
    QString s = templ;
    // For example, "edit $A -n" with the argument "a.txt" becomes "edit a.txt -n".
    for (QChar letter : {u'A', u'B', u'C', u'D'})
        s.replace(QString(u'$') + letter, argument, Qt::CaseSensitive);
    return s;
}

PromptLaunch promptLaunch(const QString& templ, const QString& argument)
{
    const QString s = expandTemplate(templ, argument);
    // The split happens after expansion, so the program part can itself come from a placeholder.
    // For example, "viewer -r $C" with an empty argument starts "viewer" with no arguments.
    if (argument.isEmpty())
        return {programPart(s), {}};
    return {programPart(s), argumentPart(s)};
}

} // namespace quorix
