#pragma once

// Rules of the external commands (Alt+A .. Alt+Z): splitting a command line, the values the
// placeholders "$A" .. "$D" propose for the selected entry, and the replacement at OK.

#include <QString>

#include <array>
#include <optional>

namespace quorix {

// One of the 26 external command slots (Alt+A .. Alt+Z).
struct ExternalCommandSlot
{
    QString CommandLine;  // program path, optionally a space and an argument template
    bool ArgFlag = false; // ask for the argument before starting the program
    QString DisplayName;
    // A flag other than "Y" and "N" written into the settings file by hand: it asks for
    // nothing, shows as written and is written back so until the slot is stored again.
    std::optional<QString> HandWrittenFlag;
};

using ExternalCommandSlots = std::array<ExternalCommandSlot, 26>;

// The slot of the three texts the settings file holds; only a flag of exactly "Y" asks for
// the argument.
ExternalCommandSlot slotFromStored(const QString& commandLine, const QString& flag,
                                   const QString& displayName);
// The flag as the settings file and the settings table hold it: "Y", "N" or the hand-written
// text.
QString storedArgFlag(const ExternalCommandSlot& slot);

// The command line the settings dialog shows and stores for what was typed or chosen.
// Where file names ignore case (Windows) its letters are capitals; here names keep their
// case and so do a program's options ("-o" is not "-O"): the line stays as typed.
QString storedCommandLine(const QString& typed);

// The program of a command line: its text before the first space (all of it without one).
QString programPart(const QString& commandLine);
// Its arguments: the text after the first space (empty without one).
QString argumentPart(const QString& commandLine);

// The selected entry's full path: folder + "\" + name ("C:" + "\" + name at a drive root).
QString selectedEntryPath(const QString& currentDir, const QString& name);

// Value of one placeholder letter ('A' .. 'D') for the full path p:
// A p; B p without its extension; C the file name; D the file name without its extension.
QString placeholderValue(QChar letter, const QString& p);

// The argument the prompt proposes: the value of the last of "$A", "$B", "$C", "$D" (in
// that order) that occurs in commandLine, compared case-sensitively; empty with none.
QString proposedArgument(const QString& commandLine, const QString& p);

// The prompt shows the proposed argument in its display form (platform::displayPath),
// which is not always the path it names. The argument the field's text means: every
// occurrence of that display form stands for the proposed argument itself, so the
// proposal, or a text typed around it, keeps the entry's own name.
QString argumentFromShown(const QString& shown, const QString& proposed);

// Replaces every "$A", then every "$B", "$C" and "$D" in templ by argument, one pass per
// placeholder over the result of the previous pass.
QString expandTemplate(const QString& templ, const QString& argument);

// What OK in the prompt starts: the program and its argument text.
struct PromptLaunch
{
    QString program;
    QString arguments; // empty: the program alone
};
// An empty argument drops the whole argument part, fixed texts included.
PromptLaunch promptLaunch(const QString& templ, const QString& argument);

} // namespace quorix
