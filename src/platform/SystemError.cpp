/*
 * Turns errno values into the Windows-style codes of winerror, and those codes into fixed Japanese
 * message text, so a caller maps an errno first and then asks for its text. It also builds two
 * ready-made results: an existing-entry failure and a given-up operation.
 */
#include "platform/SystemError.h"
#include "platform/FileSystem.h"

#include <cerrno>

namespace quorix::platform {

using namespace winerror;

QString systemErrorText(int code)
{
    // Code 0 has its own message, so errno 0 mapped through windowsErrorFromErrno still reads as a
    // finished operation.
    switch (code) {
    case 0:
        return QStringLiteral("この操作を正しく終了しました。");
    case FileNotFound:
        return QStringLiteral("指定されたファイルが見つかりません。");
    case PathNotFound:
        return QStringLiteral("指定されたパスが見つかりません。");
    case TooManyOpenFiles:
        return QStringLiteral("ファイルを開くことができません。");
    case AccessDenied:
        return QStringLiteral("アクセスが拒否されました。");
    case NotEnoughMemory:
        return QStringLiteral("このコマンドを実行するのに十分な記憶域がありません。");
    case NotSameDevice:
        return QStringLiteral("システムは別のディスク ドライブにファイルを移動できません。");
    case WriteProtect:
        return QStringLiteral("メディアは書き込み禁止になっています。");
    case NotReady:
        return QStringLiteral("デバイスの準備ができていません。");
    case GenFailure:
        return QStringLiteral("システムに接続されたデバイスが機能していません。");
    case SharingViolation:
        return QStringLiteral("プロセスはファイルにアクセスできません。別のプロセスが使用中です。");
    case NotSupported:
        return QStringLiteral("要求はサポートされていません。");
    case BadNetPath:
        return QStringLiteral("ネットワーク パスが見つかりませんでした。");
    case FileExists:
        return QStringLiteral("ファイルが存在します。");
    case InvalidParameter:
        return QStringLiteral("パラメータが間違っています。");
    case DiskFull:
        return QStringLiteral("ディスクに十分な空き領域がありません。");
    case InvalidName:
        return QStringLiteral(
            "ファイル名、ディレクトリ名、またはボリューム ラベルの構文が間違っています。");
    case DirNotEmpty:
        return QStringLiteral("ディレクトリが空ではありません。");
    case AlreadyExists:
        return QStringLiteral("既に存在するファイルを作成することはできません。");
    case FilenameTooLong:
        return QStringLiteral("ファイル名または拡張子が長すぎます。");
    case IoDevice:
        return QStringLiteral("I/O デバイス エラーが発生したため、要求を実行できませんでした。");
    case CantResolveFilename:
        return QStringLiteral("ファイル名を解決できません。");
    // A code with no fixed message shows its number: code 1234 fills 1234 into the generic text.
    default:
        return QStringLiteral("システム エラー %1 が発生しました。").arg(code);
    }
}

int windowsErrorFromErrno(int error)
{
    // Several errno values share one code, so the mapping cannot be reversed: ENOSPC and EDQUOT
    // both give DiskFull, and EACCES, EPERM and EISDIR all give AccessDenied.
    switch (error) {
    case 0:
        return 0;
    case ENOENT:
        return FileNotFound;
    case ENOTDIR:
        return PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
        return AccessDenied;
    case EMFILE:
    case ENFILE:
        return TooManyOpenFiles;
    case ENOMEM:
        return NotEnoughMemory;
    case EXDEV:
        return NotSameDevice;
    case EROFS:
        return WriteProtect;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
        return NotReady;
    case EBUSY:
    case ETXTBSY:
        return SharingViolation;
    case ENOTSUP:
    case ENOSYS:
        return NotSupported;
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ETIMEDOUT:
    case ENOTCONN:
    case ESTALE:
        return BadNetPath;
    case EINVAL:
        return InvalidParameter;
    case ENOSPC:
    case EDQUOT:
        return DiskFull;
    case EILSEQ:
        return InvalidName;
    case ENOTEMPTY:
        return DirNotEmpty;
    case EEXIST:
        return AlreadyExists;
    case ENAMETOOLONG:
        return FilenameTooLong;
    case EIO:
        return IoDevice;
    case ELOOP:
        return CantResolveFilename;
    // Every errno not listed, such as EFBIG from a file over the read limit, falls back to
    // GenFailure.
    default:
        return GenFailure;
    }
}

OpResult opAlreadyExists()
{
    // The errno stays EEXIST while the text is that of AlreadyExists, the same pair
    // windowsErrorFromErrno(EEXIST) would lead to.
    return OpResult{false, EEXIST, systemErrorText(AlreadyExists)};
}

OpResult opGivenUp()
{
    // Carries ECANCELED and no text; windowsErrorFromErrno has no case for ECANCELED, so mapping
    // it would give GenFailure.
    return OpResult{false, ECANCELED, {}};
}

} // namespace quorix::platform
