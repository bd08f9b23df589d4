#pragma once

// Texts of the external commands, their dialogs, the editor and the assignment panel,
// exactly as the user sees them.

#include "base/MessageCaptions.h"

#include <QString>

namespace quorix::command_texts {

// Caption of the argument prompt.
inline const QString kPromptCaption = QStringLiteral("引数");
inline const QString kPromptDesignName = QStringLiteral("外部ｱﾌﾟﾘ");
inline const QString kPromptProgramLabel = QStringLiteral("起動ｱﾌﾟﾘｹｰｼｮﾝ");
inline const QString kPromptDesignTemplate = QStringLiteral("App");
inline const QString kPromptArgumentLabel = QStringLiteral("引数");
inline const QString kOk = QStringLiteral("OK");
inline const QString kCancel = QStringLiteral("ｷｬﾝｾﾙ");
// Refusal when not exactly one row is selected.
inline const QString kSelectOneFile =
    QStringLiteral("ﾌｧｲﾙを選択して下さい。\n(複数のﾌｧｲﾙ選択は不可です。)");
inline const QString& kConfirmCaption = message_captions::kConfirm;
inline const QString kArgFlagYes = QStringLiteral("Y");
inline const QString kArgFlagNo = QStringLiteral("N");
// Command settings dialog.
inline const QString kSettingsCaption = QStringLiteral("外部コマンド設定");
// Row captions: prefix + letter.
inline const QString kKeyPrefix = QStringLiteral("Alt+");
inline const QString kNameLabel = QStringLiteral("設定名");
inline const QString kUseArgument = QStringLiteral("引数使用");
// Label of the command field, with its trailing space.
inline const QString kCommandLabel = QStringLiteral("ｺﾏﾝﾄﾞｱﾌﾟﾘｹｰｼｮﾝ ");
inline const QString kStoreButton = QStringLiteral("変更\n追加");
inline const QString kCloseButton = QStringLiteral("終了");
inline const QString kPlaceholderHelp =
    QStringLiteral("$A:ﾌﾙﾊﾟｽ\n$B:ﾌﾙﾊﾟｽ(拡張子無)\n$C:ﾌｧｲﾙ名のみ\n$D:ﾌｧｲﾙ名のみ(拡張子無)");
inline const QString kColumnKey = QStringLiteral("ｺﾏﾝﾄﾞ文字");
inline const QString kColumnCommand = QStringLiteral("ｺﾏﾝﾄﾞｱﾌﾟﾘｹｰｼｮﾝ");
// File name preset of the browse dialogs.
inline const QString kProgramFileName = QStringLiteral("*.exe;*.bat");
inline const QString kBrowseStart = QStringLiteral("C:\\");
// Title of the command settings dialog's file chooser.
inline const QString kCommandBrowseTitle = QStringLiteral("ファイルを開く");
// Editor settings dialog.
inline const QString kEditorCaption = QStringLiteral("設定画面");
inline const QString kEditorPage = QStringLiteral("編集ｱﾌﾟﾘｹｰｼｮﾝ");
inline const QString kEditorLabel = QStringLiteral("ｴﾃﾞｨﾀｿﾌﾄ");
inline const QString kEllipsis = QStringLiteral("...");
inline const QString kSave = QStringLiteral("保存");
inline const QString kEditorBrowseTitle = QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ設定");
inline const QString kFilterPrograms = QStringLiteral("実行ﾌｧｲﾙ(*.EXE;*.BAT)");
inline const QString kFilterAll = QStringLiteral("すべて表示(*.*)");
// Assignment panel: editor line prefix.
inline const QString kPanelEditor = QStringLiteral("ｴﾃﾞｨﾀｰ: ");
// About box: + AppVersion.
inline const QString kAboutPrefix = QStringLiteral("Quorix Ver");
inline const QString kMailPrefix = QStringLiteral("mailto:");
// Assignment panel lines: prefix + letter + separator + name.
inline const QString kPanelKeyPrefix = QStringLiteral("ALT+");
inline const QString kPanelKeySeparator = QStringLiteral(" : ");

} // namespace quorix::command_texts
