/*
 * Chooses where the program's own files live: the program folder when it can be written, otherwise
 * the user's config folder. Reads fall back to the program folder for a file the write folder does
 * not hold yet. settingsFolderFor and fileForReadingFor take every input as an argument; the other
 * functions feed them this run's folders. g_writableForTests replaces the writability check while
 * it is set.
 */
#include "settings/SettingsLocation.h"

#include "platform/ConfigFolder.h"
#include "platform/ProgramPath.h"

namespace quorix::settings {

namespace {

// While it holds a value, every settingsFolder() call uses it instead of asking the system.
std::optional<bool> g_writableForTests;

bool programFolderWritable(const QString& programFolder)
{
    return g_writableForTests.value_or(platform::folderWritable(programFolder));
}

// "/a/" and "/a" both give "/a/name".
QString inFolder(const QString& folder, const QString& fileName)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

} // namespace

QString settingsFolderFor(const QString& programFolder, bool programFolderWritable,
                          const QString& userFolder)
{
    return programFolderWritable ? programFolder : userFolder;
}

// When writeFolder is programFolder, no existence check is made: that file is the answer even if
// missing.
QString fileForReadingFor(const QString& fileName, const QString& writeFolder,
                          const QString& programFolder,
                          const std::function<bool(const QString&)>& exists)
{
    const QString own = inFolder(writeFolder, fileName);
    if (writeFolder == programFolder || exists(own))
        return own;
    const QString earlier = inFolder(programFolder, fileName);
    return exists(earlier) ? earlier : own;
}

QString settingsFolder()
{
    const QString program = platform::programFolder();
    return settingsFolderFor(program, programFolderWritable(program), platform::userConfigFolder());
}

QString storedFileForReading(const QString& fileName)
{
    return fileForReadingFor(fileName, settingsFolder(), platform::programFolder(),
                             platform::nativeEntryExists);
}

QString storedFileForWriting(const QString& fileName)
{
    return inFolder(settingsFolder(), fileName);
}

// Succeeds at once when the saves go beside the program, since that folder already exists.
FileWriteResult prepareSettingsFolder()
{
    const QString folder = settingsFolder();
    if (folder == platform::programFolder())
        return {};
    const platform::OpResult made = platform::makeUserFolder(folder);
    return {made.ok, made.errorText};
}

void setProgramFolderWritableForTests(std::optional<bool> writable)
{
    g_writableForTests = writable;
}

} // namespace quorix::settings
