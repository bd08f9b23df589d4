/*
 * Holds the out-of-line helpers of RenameWindow: making entries under the sandbox's drive C:,
 * setting their modes, telling a file from a folder, and driving the inline name editor of a list
 * row. The helpers report problems with QVERIFY2 and QCOMPARE, so a failure fails the running test
 * and returns from the helper itself.
 */
#include "RenameWindow.h"

#include <QTest>
#include <QTreeView>

#include <sys/stat.h>

namespace quorix::test {

void RenameWindow::file(const QByteArray& relative, const QByteArray& data) const
{
    QVERIFY2(sandbox.file(u'C', relative, data), relative.constData());
}

void RenameWindow::folder(const QByteArray& relative) const
{
    QVERIFY2(sandbox.folder(u'C', relative), relative.constData());
}

void RenameWindow::setMode(const QByteArray& relative, mode_t mode) const
{
    QCOMPARE(::chmod(native(relative).constData(), mode), 0);
}

char RenameWindow::kindOf(const QByteArray& relative) const
{
    // A missing name yields 0 before any stat is attempted.
    if (!exists(native(relative)))
        return 0;
    return S_ISDIR(lstatOf(native(relative)).st_mode) ? 'd' : 'f';
}

QLineEdit* RenameWindow::editor(int row) const
{
    // The editor is the index widget on the row's name index; qobject_cast gives null when there
    // is none or it is not a QLineEdit.
    return qobject_cast<QLineEdit*>(form->ListView1->indexWidget(nameIndex(row)));
}

void RenameWindow::typeInto(int row, const QString& text, Qt::Key key)
{
    QLineEdit* edit = editor(row);
    QVERIFY(edit);
    edit->selectAll();
    edit->del();
    edit->insert(text);
    QTest::keyClick(edit, key);
    // QTRY_VERIFY keeps the event loop turning until the row has no editor, so a commit that Enter
    // queued has taken effect.
    QTRY_VERIFY(!editor(row));
}

} // namespace quorix::test
