#pragma once

// Rules of the new-folder command and the renames that need no window.

#include <QString>

#include <functional>

namespace quorix {

// Case changes of half-width Latin letters; every other character stays as it is.
QString ToUpperHalfWidth(const QString& name);
QString ToLowerHalfWidth(const QString& name);
// The first character upper case, every later letter lower case ("my FILE.Doc" ->
// "My file.doc"); only the very first character counts as a word start.
QString CapitalizeFirst(const QString& name);

// Rename modes of the two rename dialogs, numbered as their radio buttons.
enum class RenameMode {
    AsTyped = 1,    // the name as typed
    Upper = 2,      // half-width letters upper case
    Lower = 3,      // half-width letters lower case
    Capitalize = 4, // the first letter upper case, the rest lower case
    Each = 5,       // a name typed for each entry
};

// The case change of a mode (Upper, Lower, Capitalize) applied to a reversible name. A
// character of a name that is not UTF-8 (a Shift-JIS double-byte character, whose second
// byte may look like a letter) is one character that no case change alters, so its bytes
// stay exact. Other modes return the name unchanged.
QString transformedName(const QString& caption, RenameMode mode);

// The path of the next new folder in currentDir ("C:" for a root): "\新規ﾌｫﾙﾀﾞ", else the
// first of "\新規ﾌｫﾙﾀﾞ(2)" .. "(99)" that is not a folder, else "(99)". Only folders count.
QString newFolderPath(const QString& currentDir,
                      const std::function<bool(const QString& logical)>& isFolder);

// Type column of a file renamed in the list: "ｱﾌﾟﾘｹｰｼｮﾝ" for ".EXE", else the upper-case
// extension without its dot and " ﾌｧｲﾙ" (" ﾌｧｲﾙ" alone for a name without extension).
QString renamedTypeText(const QString& shownName);

} // namespace quorix
