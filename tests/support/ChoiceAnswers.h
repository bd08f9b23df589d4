#pragma once

// The buttons of the file-operation engine's questions, by the index a scripted answer
// (ScriptedDialogs::expectChoice) gives, written down here as the user sees them so a test
// does not take them from the code under test.

namespace quorix::test {

// はい / すべてはい / いいえ / ｷｬﾝｾﾙ
enum Answer { Yes = 0, YesToAll = 1, No = 2, Cancel = 3 };
// 再試行 / ｽｷｯﾌﾟ / ｷｬﾝｾﾙ
enum ErrorAnswer { Retry = 0, Skip = 1, Stop = 2 };

} // namespace quorix::test
