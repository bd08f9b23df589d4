#pragma once

// Texts of the file information dialog, exactly as the user sees them.

#include "base/MessageCaptions.h"

#include <QString>

namespace quorix::fileinfo_texts {

inline const QString kCaption = QStringLiteral("ﾌｧｲﾙ情報");
inline const QString kApply = QStringLiteral("更新");
inline const QString kClose = QStringLiteral("終了");
inline const QString kAttributes = QStringLiteral("属性 :");
inline const QString kReadOnly = QStringLiteral("読み取り専用");
inline const QString kArchive = QStringLiteral("アーカイブ");
inline const QString kHidden = QStringLiteral("隠しファイル");
inline const QString kSystem = QStringLiteral("システム");
inline const QString kDateTime = QStringLiteral("日付・時刻");
inline const QString kDateSeparator = QStringLiteral("/");
inline const QString kTimeSeparator = QStringLiteral("：");

// The information lines; the blanks after each colon are full-width spaces.
inline const QString kFolderTypeLine = QStringLiteral("種類 :　　　ﾌｧｲﾙ ﾌｫﾙﾀﾞ");
inline const QString kTypePrefix = QStringLiteral("種類 :　　　");
inline const QString kLocationPrefix = QStringLiteral("場所 :　　　");
inline const QString kFolderSizeLine = QStringLiteral("サイズ :　　0");
inline const QString kSizePrefix = QStringLiteral("サイズ :　　");
inline const QString kBytes = QStringLiteral("ﾊﾞｲﾄ");
inline const QString kBytesClose = QStringLiteral("ﾊﾞｲﾄ)");
inline const QString kKiloOpen = QStringLiteral("KB (");
inline const QString kMegaOpen = QStringLiteral("MB (");
inline const QString kGigaOpen = QStringLiteral("GB (");

inline const QString kMoreThanOneSelected = QStringLiteral("複数のﾌｧｲﾙ選択は不可です。");
inline const QString& kConfirmCaption = message_captions::kConfirm;

// Characters the six date and time fields take.
inline const QString kDigits = QStringLiteral("0123456789");

// Range messages of the fields: year, month, day, hour, minute and second.
inline const QString kYearRange = QStringLiteral("年数は1970以降でお願いします。");
inline const QString kMonthRange = QStringLiteral("１から１２までしか入力出来ません");
inline const QString kDayRange = QStringLiteral("１から３１までしか入力出来ません");
inline const QString kHourRange = QStringLiteral("０から２３までしか入力出来ません");
inline const QString kMinuteSecondRange = QStringLiteral("０から５９までしか入力出来ません");
// A combined date that names no day; %s stands for the text made of the six fields.
inline const QString kNotADate = QStringLiteral("'%s' は日付または時刻ではありません");

// The entry is no longer in the folder (removed or renamed since the list was read); %1
// is its name. Nothing is written and the list is read again.
inline const QString kEntryGone = QStringLiteral("'%1' が見つかりません。\n一覧を読み直します。");
// The attributes could not be set; %1 is the name, %2 the system's reason.
inline const QString kAttributesFailed = QStringLiteral("'%1' の属性を変更できません。\n%2");

} // namespace quorix::fileinfo_texts
