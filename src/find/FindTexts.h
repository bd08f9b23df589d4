#pragma once

// Texts of finding a row and of the filter dialog, exactly as the user sees them.

#include "base/MessageCaptions.h"

#include <QString>

namespace quorix::find_texts {

// Find a row: the input box and the message when no row holds the text.
inline const QString kFindCaption = QStringLiteral("ﾌｧｲﾙ検索");
inline const QString kFindPrompt = QStringLiteral("ﾌｧｲﾙ名を入力");
inline const QString kNotFound = QStringLiteral("ﾌｧｲﾙ（ﾌｫﾙﾀﾞ）が見つかりませんでした。");
inline const QString& kConfirmCaption = message_captions::kConfirm;

// The filter dialog.
inline const QString kFilterCaption = QStringLiteral("絞り込み・検索");
inline const QString kFilterLabel = QStringLiteral("検索・絞り込み名");
inline const QString kOk = QStringLiteral("ＯＫ");
inline const QString kCancel = QStringLiteral("ｷｬﾝｾﾙ");
// Characters the filter box refuses as they are typed, and the message it shows.
inline const QString kFilterRefusedChars = QStringLiteral("/:,;?<>|");
inline const QString kFilterRefusedMessage =
    QStringLiteral("この文字はファイル名に使えません。\n/:,;*?<>|.");
inline const QString kFilterDone = QStringLiteral("ファイル検索・絞り込みを完了しました。");
inline const QString& kDoneCaption = message_captions::kDone;

} // namespace quorix::find_texts
