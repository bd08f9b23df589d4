#pragma once

// Titles that message boxes of every area share: "確認" for refusals and questions,
// "完了" after a finished operation.

#include <QString>

namespace quorix::message_captions {

inline const QString kConfirm = QStringLiteral("確認");
inline const QString kDone = QStringLiteral("完了");

} // namespace quorix::message_captions
