#pragma once

#include "base/MessageCaptions.h"

#include <QString>

// Every text the text viewer shows of its own: messages, captions and the find dialog.
namespace quorix::viewertexts {

inline const QString kSelectOneFile =
    QStringLiteral("ﾌｧｲﾙを選択して下さい。\n(複数のﾌｧｲﾙ選択は不可です。)");
inline const QString kNoFolder = QStringLiteral("ﾌｧｲﾙを選択して下さい。\n(ﾌｫﾙﾀﾞ選択は不可です。)");
inline const QString& kConfirmTitle = message_captions::kConfirm;
inline const QString kCaptionPrefix = QStringLiteral("View -> ");
inline const QString kNotFound = QStringLiteral("検索文字列が見当たりません！");
inline const QString kNotFoundTitle = QStringLiteral("編集");

// Last line of a file shown only in part: the pane holds no more characters.
inline const QString kCutNotice =
    QStringLiteral("（表示できる文字数の上限を超えたため、ここから先は表示していません）");

// The find dialog.
inline const QString kFindTitle = QStringLiteral("検索");
inline const QString kFindWhat = QStringLiteral("検索する文字列(&N):");
inline const QString kMatchCase = QStringLiteral("大文字と小文字を区別する(&C)");
inline const QString kDirection = QStringLiteral("方向");
inline const QString kUp = QStringLiteral("上へ(&U)");
inline const QString kDown = QStringLiteral("下へ(&D)");
inline const QString kFindNext = QStringLiteral("次を検索(&F)");
inline const QString kCancel = QStringLiteral("キャンセル");

// Context menu of the pane.
inline const QString kCopy = QStringLiteral("コピー(&C)");
inline const QString kSelectAll = QStringLiteral("すべて選択(&A)");

} // namespace quorix::viewertexts
