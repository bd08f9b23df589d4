#pragma once

// Texts of the new-folder command and the renames, used exactly as the user sees them.

#include "base/MessageCaptions.h"

#include <QString>

namespace quorix::rename_texts {

// Pieces of a generated folder path: CurrentDir + kNewFolder, or CurrentDir +
// kNewFolderNumbered + n + kNewFolderNumberEnd.
inline const QString kNewFolder = QStringLiteral("\\新規ﾌｫﾙﾀﾞ");
inline const QString kNewFolderNumbered = QStringLiteral("\\新規ﾌｫﾙﾀﾞ(");
inline const QString kNewFolderNumberEnd = QStringLiteral(")");

inline const QString kNameExists =
    QStringLiteral("すでに同じ名前が存在します。\n変更前に戻します。");
inline const QString kSelectEntry = QStringLiteral("ﾌｧｲﾙ（ﾌｫﾙﾀﾞ）を選択して下さい。");
inline const QString& kConfirmCaption = message_captions::kConfirm;

// Type column of a renamed file: programs, otherwise the extension and this word.
inline const QString kProgramExtension = QStringLiteral(".EXE");
inline const QString kProgramType = QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ");
inline const QString kFileTypeSuffix = QStringLiteral(" ﾌｧｲﾙ");

// The rename dialogs.
inline const QString kDialogCaption = QStringLiteral("名前変更");
inline const QString kModeRename = QStringLiteral("名前を変更");
inline const QString kModeUpper = QStringLiteral("半角英文字を大文字に");
inline const QString kModeLower = QStringLiteral("半角英文字を小文字に");
inline const QString kModeCapitalize = QStringLiteral("半角英文字の先頭のみ大文字に");
inline const QString kModeEach = QStringLiteral("個々に名前を変更");
inline const QString kNewNameLabel = QStringLiteral("新しい名前を入力");
inline const QString kOk = QStringLiteral("OK");
inline const QString kCancel = QStringLiteral("ｷｬﾝｾﾙ");

// A new folder that cannot be made (its generated name in use, no rights ...): its name,
// the system's reason.
inline const QString kNewFolderRefused = QStringLiteral("ﾌｫﾙﾀﾞ '%1' を作成できません。\n%2");
// A rename the system refused: old name, new name, the system's reason.
inline const QString kRenameRefused = QStringLiteral("'%1' の名前を '%2' に変更できません。\n%3");
// The entries of a batch that kept their names: the head, one line per entry (old name,
// new name, reason), and the count of entries beyond the listed ones.
inline const QString kBatchRefusedHead = QStringLiteral("次の項目の名前を変更できませんでした。");
inline const QString kBatchRefusedLine = QStringLiteral("'%1' → '%2'：%3");
inline const QString kBatchRefusedMore = QStringLiteral("ほか %1 個");

} // namespace quorix::rename_texts
