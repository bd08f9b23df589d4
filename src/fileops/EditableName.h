#pragma once

// A row's name as the user sees and edits it, and the way back to the reversible name.
//
// The list shows a name that is not UTF-8 in a friendlier form (Shift-JIS decoded, or with
// \xNN for stray bytes). An edited text is turned back into a reversible name piece by
// piece: the pieces the user left as they were keep their exact bytes, what was typed
// becomes UTF-8, and a typed \xNN stands for the byte NN.

#include <QString>

#include <vector>

namespace quorix {

// One character of a name as shown, and the part of the reversible name it stands for.
struct NamePiece
{
    QString shown;
    QString caption;
};

// The pieces of a reversible name; their shown texts join to its display name and their
// captions to the name itself.
std::vector<NamePiece> namePieces(const QString& caption);

struct EditedName
{
    bool ok = false; // false: the text holds a "/", a NUL or a "\" that is no \xNN
    QString caption; // the reversible name the text stands for
};

// The reversible name of text, an edited form of the shown name of caption.
EditedName captionFromEdit(const QString& caption, const QString& text);

// False for the names that name no entry of a folder: empty, "." and "..".
bool namesAnEntry(const QString& caption);

} // namespace quorix
