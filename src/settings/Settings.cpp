/*
 * Maps the Settings struct to keys in the "Main", "Setting" and "Application" sections of an
 * IniFile, and works out the settings file's name and place. readSettings reads each key, falling
 * back to a default-built Settings. writeSettings writes every key through IniFile's writers, so
 * existing lines keep their place and new keys go after their section's last key. saveSettings
 * loads the file on disk first, writes into it and saves the whole, so lines it does not know
 * survive.
 */
#include "settings/Settings.h"

#include "platform/ProgramPath.h"
#include "settings/SettingsLocation.h"

namespace quorix::settings {

namespace {

using namespace Qt::StringLiterals;

const QString MainSection = u"Main"_s;
const QString SettingSection = u"Setting"_s;
const QString ApplicationSection = u"Application"_s;

// Keys in the order of columnWidths' indexes.
const std::array<QString, Settings::ColumnCount> ColumnKeys{u"Name_w"_s, u"Size_w"_s, u"Type_w"_s,
                                                            u"Modified_w"_s, u"Attributes_w"_s};

struct CommandKeys
{
    QString commandLine, argFlag, displayName;
};

// Slot 0 gives "OutAppA", "OutAppA_F" and "OutAppA_N"; slot 25 gives "OutAppZ", so the 26 slots
// use A to Z.
CommandKeys commandKeys(int slot)
{
    const QString base = u"OutApp"_s + QChar(u'A' + slot);
    return {base, base + u"_F"_s, base + u"_N"_s};
}

// The SortMuki text to write: "D" is descending and every other text ascending, so a text
// written by hand ("u", "X") stays as written while the direction it stands for is kept.
QString sortMukiToWrite(const IniFile& ini, const QString& sortMuki)
{
    // Examples: the file holds "u" and the setting is "U", both ascending, so "u" stays; the file
    // holds "D" and the setting is "U", so "U" is written; a missing key writes sortMuki as it is.
    const std::optional<QString> stored = ini.value(SettingSection, u"SortMuki");
    const bool descending = sortMuki == u"D";
    return stored && (*stored == u"D") == descending ? *stored : sortMuki;
}

} // namespace

// Examples: "/opt/q/quorix.bin" gives "/opt/q/quorix.INI"; "/opt/q.d/quorix" has its last dot
// before the slash, so it gives "/opt/q.d/quorix.INI"; "/opt/q/.quorix" gives
// "/opt/q/.quorix.INI".
QString settingsFilePathFor(const QString& programFilePath)
{
    const qsizetype slash = programFilePath.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = programFilePath.lastIndexOf(QLatin1Char('.'));
    // A dot that starts the file name (".quorix") is not an extension.
    if (dot > slash + 1)
        return programFilePath.left(dot) + u".INI"_s;
    return programFilePath + u".INI"_s;
}

// Only the name after the last "/" is kept, because the folder is chosen by
// settings/SettingsLocation.
QString settingsFileName()
{
    const QString beside = settingsFilePathFor(platform::programFilePath());
    return beside.mid(beside.lastIndexOf(QLatin1Char('/')) + 1);
}

QString settingsFilePath()
{
    return storedFileForWriting(settingsFileName());
}

QString settingsFileForReading()
{
    return storedFileForReading(settingsFileName());
}

Settings readSettings(const IniFile& ini)
{
    // A default-built Settings supplies each fallback, so a missing key keeps its first-run value.
    const Settings d;
    Settings s;
    s.left = ini.readInteger(MainSection, u"Left", d.left);
    s.top = ini.readInteger(MainSection, u"Top", d.top);
    s.height = ini.readInteger(MainSection, u"Height", d.height);
    s.width = ini.readInteger(MainSection, u"Width", d.width);
    for (int i = 0; i < Settings::ColumnCount; ++i)
        s.columnWidths[i] = ini.readInteger(MainSection, ColumnKeys[i], d.columnWidths[i]);
    s.dirPath = ini.readString(MainSection, u"DirPath", d.dirPath);
    s.fileMask = ini.readString(MainSection, u"FileMask", d.fileMask);
    s.fileSort = ini.readString(SettingSection, u"FileSort", d.fileSort);
    s.sortMuki = ini.readString(SettingSection, u"SortMuki", d.sortMuki);
    s.noChgChar = ini.readString(SettingSection, u"NoChgChar", d.noChgChar);
    s.editApp = ini.readString(ApplicationSection, u"EditApp", d.editApp);
    for (int i = 0; i < Settings::CommandCount; ++i) {
        const CommandKeys keys = commandKeys(i);
        const ExternalCommandSetting& def = d.externalCommands[i];
        ExternalCommandSetting& c = s.externalCommands[i];
        c.commandLine = ini.readString(ApplicationSection, keys.commandLine, def.commandLine);
        c.argFlag = ini.readString(ApplicationSection, keys.argFlag, def.argFlag);
        c.displayName = ini.readString(ApplicationSection, keys.displayName, def.displayName);
    }
    return s;
}

void writeSettings(const Settings& s, IniFile& ini)
{
    // The window's top edge is written before its left one.
    ini.writeInteger(MainSection, u"Top"_s, s.top);
    ini.writeInteger(MainSection, u"Left"_s, s.left);
    ini.writeInteger(MainSection, u"Height"_s, s.height);
    ini.writeInteger(MainSection, u"Width"_s, s.width);
    for (int i = 0; i < Settings::ColumnCount; ++i)
        ini.writeInteger(MainSection, ColumnKeys[i], s.columnWidths[i]);
    ini.writeString(MainSection, u"DirPath"_s, s.dirPath);
    ini.writeString(MainSection, u"FileMask"_s, s.fileMask);
    ini.writeString(SettingSection, u"FileSort"_s, s.fileSort);
    // Reads the key's current text from ini before it is overwritten.
    ini.writeString(SettingSection, u"SortMuki"_s, sortMukiToWrite(ini, s.sortMuki));
    ini.writeString(SettingSection, u"NoChgChar"_s, s.noChgChar);
    ini.writeString(ApplicationSection, u"EditApp"_s, s.editApp);
    for (int i = 0; i < Settings::CommandCount; ++i) {
        const CommandKeys keys = commandKeys(i);
        const ExternalCommandSetting& c = s.externalCommands[i];
        ini.writeString(ApplicationSection, keys.commandLine, c.commandLine);
        ini.writeString(ApplicationSection, keys.argFlag, c.argFlag);
        ini.writeString(ApplicationSection, keys.displayName, c.displayName);
    }
}

Settings loadSettings(const QString& nativePath)
{
    // load gives an empty file when the file is missing or unreadable, so every field takes its
    // default.
    return readSettings(IniFile::load(nativePath));
}

FileWriteResult saveSettings(const Settings& settings, const QString& nativePath)
{
    return saveSettings(settings, nativePath, nativePath);
}

FileWriteResult saveSettings(const Settings& settings, const QString& nativePath,
                             const QString& basePath)
{
    FileReadResult::Status status = FileReadResult::Missing;
    QString reason;
    // When basePath is nativePath, this status is that of the file about to be replaced.
    IniFile ini = IniFile::load(basePath, &status, &reason);
    // Only the file being replaced must be read in full; an unreadable older file
    // elsewhere loses nothing when the new one starts empty.
    if (status == FileReadResult::Unreadable && basePath == nativePath)
        return {false, reason};
    // Missing already gave an empty file; an unreadable older file is dropped the same way.
    if (status == FileReadResult::Unreadable)
        ini = IniFile();
    writeSettings(settings, ini);
    return ini.save(nativePath);
}

} // namespace quorix::settings
