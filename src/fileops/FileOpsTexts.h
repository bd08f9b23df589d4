#pragma once

// Texts of the selection, delete, copy / move and drop commands, used exactly as the user
// sees them.

#include "base/MessageCaptions.h"

#include <QString>

namespace quorix::fileops_texts {

// A file command with no row selected.
inline const QString kSelectSomething = QStringLiteral("ﾌｧｲﾙ（ﾌｫﾙﾀﾞ）を選択して下さい。");
// Caption of questions and refusals.
inline const QString& kConfirmCaption = message_captions::kConfirm;
// Caption of the message after a finished copy or move.
inline const QString& kDoneCaption = message_captions::kDone;
// The copy / move dialog.
inline const QString kListHeading = QStringLiteral("選択ファイル一覧 (同一ﾌｫﾙﾀﾞｰには不可!!)");
inline const QString kCopyCaption = QStringLiteral("ﾌｧｲﾙｺﾋﾟｰ");
inline const QString kCopyLabel = QStringLiteral("ｺﾋﾟｰ先");
inline const QString kMoveCaption = QStringLiteral("ﾌｧｲﾙ移動");
inline const QString kMoveLabel = QStringLiteral("移動先");
inline const QString kOk = QStringLiteral("ＯＫ");
inline const QString kCancel = QStringLiteral("ｷｬﾝｾﾙ");
inline const QString kBrowse = QStringLiteral("...");
// The destination does not exist: create it?
inline const QString kMissingFolder =
    QStringLiteral("ディレクトリが見つかりません。ディレクトリを作成しますか？");
// The destination is the folder shown: the folder, then this.
inline const QString kSameFolderTail = QStringLiteral("のﾌｫﾙﾀﾞｰにはｺﾋﾟｰは出来ません。");
// After a copy or move in which at least one entry was done.
inline const QString kCopied = QStringLiteral("ファイルをコピーしました。");
inline const QString kMoved = QStringLiteral("ファイルを移動しました。");
// After a drop: the number of files copied, then this.
inline const QString kDroppedTail = QStringLiteral("個のﾌｧｲﾙをｺﾋﾟｰしました。");

// Nothing of a copy or move was done (every entry skipped or failed): how many entries
// were left as they were.
inline QString notCopied(int count)
{
    return QString::number(count) + QStringLiteral(" 個の項目をｺﾋﾟｰできませんでした。");
}
inline QString notMoved(int count)
{
    return QString::number(count) + QStringLiteral(" 個の項目を移動できませんでした。");
}

} // namespace quorix::fileops_texts
