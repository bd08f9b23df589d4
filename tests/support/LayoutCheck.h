#pragma once

// One check of a window's layout where a real fault hides: controls that overlap, that lie
// partly outside the window, or whose text does not fit. The window is checked as it is
// shown (call it after show); hidden controls are left out.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace quorix::test {

// What is wrong with the layout of window, one line a fault; empty when nothing is.
// Checked are the visible controls of window and of its group boxes and panels:
//  - each lies inside the client area of the widget that holds it; a holder in clipping
//    (a tool bar band) may cut its controls off at the right by design;
//  - no two of one holder draw over each other (a label draws only its text);
//  - the text of a label or button fits its control in the control's own font.
QStringList layoutFaults(const QWidget* window, const QList<const QWidget*>& clipping = {});

} // namespace quorix::test

// Fails the current test with every layout fault of window (clipping as above).
#define QUORIX_VERIFY_LAYOUT(window, ...)                                                          \
    do {                                                                                           \
        const QStringList faults_ = quorix::test::layoutFaults(window, ##__VA_ARGS__);             \
        QVERIFY2(faults_.isEmpty(), qPrintable(faults_.join(u'\n')));                              \
    } while (false)
