/*
 * Checks that runShowingErrors reports an exception escaping its work in one stop-icon message box
 * and returns false. Work that finishes returns true and opens no box.
 */
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "ui/ErrorDisplay.h"

#include <QTest>

#include <stdexcept>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

class ErrorDisplayTest : public QObject
{
    Q_OBJECT

private slots:
    // An escaped error is shown once with its own text and goes no further.
    void escapedErrorShownOnce()
    {
        ScriptedDialogs script;
        script.expectMessage(IDOK);
        QVERIFY(!runShowingErrors([] { throw std::runtime_error("ディスクがいっぱいです"); }));
        QUORIX_VERIFY_SCRIPT(script);
        // Exactly one recorded call, so no other layer reports the same exception again.
        QCOMPARE(script.calls().size(), 1);
        QCOMPARE(script.lastCall().text, u"ディスクがいっぱいです"_s);
        QCOMPARE(script.lastCall().caption, u"Quorix"_s);
        QCOMPARE(script.lastCall().flags, int(MB_OK | MB_ICONSTOP));
    }

    void quietWhenNothingEscapes()
    {
        ScriptedDialogs script;
        bool ran = false;
        QVERIFY(runShowingErrors([&] { ran = true; }));
        QVERIFY(ran);
        // No answers were queued, so a passing check shows that no dialog was opened.
        QUORIX_VERIFY_SCRIPT(script);
    }
};

QUORIX_CORE_TEST(ErrorDisplayTest)
#include "tst_ErrorDisplay.moc"
