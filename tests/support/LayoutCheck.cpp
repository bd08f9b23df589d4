/*
 * Walks a window's widgets and returns a message for each layout fault it finds: a control outside
 * its holder, two controls whose drawn areas overlap, or text wider or taller than its control.
 * layoutFaults starts at a main window's central widget. checkHolder checks the visible controls
 * directly in a holder, then recurses into those that hold controls of their own. Holders listed
 * in clipping let controls run past their right edge only.
 */
#include "support/LayoutCheck.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

namespace quorix::test {

namespace {

QString nameOf(const QWidget* w)
{
    const QString name = w->objectName();
    // Object name, or the class name when none is set, for the messages.
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

// Widgets that hold controls of their own, checked as a window of their own.
bool isHolder(const QWidget* w)
{
    const QString kind = QString::fromLatin1(w->metaObject()->className());
    // The class name must match exactly, so subclasses of QWidget or QFrame such as QLabel are not
    // holders; group boxes count through qobject_cast.
    return qobject_cast<const QGroupBox*>(w) ||
           ((kind == u"QWidget" || kind == u"QFrame") &&
            !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
}

// The visible controls directly in holder.
QList<const QWidget*> controlsOf(const QWidget* holder)
{
    QList<const QWidget*> out;
    for (const QWidget* child : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Child windows and hidden widgets take no room in the holder.
        if (child->isWindow() || !child->isVisible())
            continue;
        out << child;
    }
    return out;
}

// The width the text takes in the control, in its own font.
int textWidth(const QWidget* control, const QString& text)
{
    const QFontMetrics fm(control->font());
    int widest = 0;
    // Mnemonic '&' markers are dropped and the widest line counts: "&Open" is measured as "Open".
    for (const QString& line : QString(text).remove(u'&').split(u'\n'))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

void checkText(const QWidget* control, QStringList* faults)
{
    QString text;
    int room = control->contentsRect().width();
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // Wrapped and rich-text labels are left out, since their width is not that of the plain
        // text.
        if (label->wordWrap() || label->textFormat() == Qt::RichText)
            return;
        text = label->text();
        // The margin counts on both sides and a positive indent once: margin 2 and indent 4 take 8
        // from the width.
        room -= 2 * label->margin() + label->indent() * (label->indent() > 0);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        text = button->text();
        // Check boxes and radio buttons draw an indicator and a gap before the text; push buttons
        // keep the whole width.
        if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control)) {
            const QStyle* style = control->style();
            const bool check = qobject_cast<const QCheckBox*>(control);
            room -= style->pixelMetric(check ? QStyle::PM_IndicatorWidth
                                             : QStyle::PM_ExclusiveIndicatorWidth,
                                       nullptr, control) +
                    style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                             : QStyle::PM_RadioButtonLabelSpacing,
                                       nullptr, control);
        }
    } else {
        return;
    }
    if (text.isEmpty())
        return;
    const int needed = textWidth(control, text);
    if (needed > room)
        *faults << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                       .arg(nameOf(control), text)
                       .arg(needed)
                       .arg(room);
    // Two lines in a font 16 px high need 32 px, set against the control's full height.
    const int lines = int(text.count(u'\n')) + 1;
    const int height = QFontMetrics(control->font()).height() * lines;
    if (height > control->height())
        *faults << QStringLiteral("%1: \"%2\" needs %3 px of height, has %4")
                       .arg(nameOf(control), text)
                       .arg(height)
                       .arg(control->height());
}

// Where a control draws within its holder: a label draws its text only, the rest of its
// rectangle is empty; any other control fills its rectangle.
QRect drawnArea(const QWidget* control)
{
    const QRect g = control->geometry();
    const auto* label = qobject_cast<const QLabel*>(control);
    // Non-labels, wrapped labels and labels with a picture fill their rectangle; a label with
    // neither text nor picture gives an empty rectangle, which overlaps nothing.
    if (!label || label->wordWrap() || !label->pixmap().isNull() || label->text().isEmpty())
        return label && label->text().isEmpty() && label->pixmap().isNull() ? QRect() : g;
    const int width = qMin(g.width(), textWidth(label, label->text()) + 2 * label->margin());
    // visualAlignment swaps left and right for right-to-left layouts.
    const Qt::Alignment align =
        QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    int x = g.x();
    // For a rectangle at x 10, 100 wide, with text 40 wide: a right-aligned label starts at x 70
    // and a centred one at x 40.
    if (align & Qt::AlignRight)
        x = g.right() + 1 - width;
    else if (align & Qt::AlignHCenter)
        x = g.x() + (g.width() - width) / 2;
    return QRect(x, g.y(), width, g.height());
}

void checkHolder(const QWidget* holder, const QList<const QWidget*>& clipping, QStringList* faults)
{
    const QList<const QWidget*> controls = controlsOf(holder);
    const QRect client = holder->rect();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QWidget* c = controls[i];
        const QRect g = c->geometry();
        // A clipping holder accepts a control past its right edge as long as the control's other
        // three sides are inside.
        const bool clipped = clipping.contains(holder) && g.left() >= client.left() &&
                             g.top() >= client.top() && g.bottom() <= client.bottom();
        if (!client.contains(g) && !clipped)
            *faults << QStringLiteral("%1 at (%2,%3 %4x%5) lies outside %6 (%7x%8)")
                           .arg(nameOf(c))
                           .arg(g.x())
                           .arg(g.y())
                           .arg(g.width())
                           .arg(g.height())
                           .arg(nameOf(holder))
                           .arg(client.width())
                           .arg(client.height());
        // Each pair is compared once.
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (drawnArea(c).intersects(drawnArea(controls[j])))
                *faults << QStringLiteral("%1 and %2 overlap in %3")
                               .arg(nameOf(c), nameOf(controls[j]), nameOf(holder));
        }
        checkText(c, faults);
        if (isHolder(c))
            checkHolder(c, clipping, faults);
    }
}

} // namespace

QStringList layoutFaults(const QWidget* window, const QList<const QWidget*>& clipping)
{
    QStringList faults;
    const auto* main = qobject_cast<const QMainWindow*>(window);
    // Starting at the central widget leaves a main window's menus, toolbars and status bar
    // unchecked.
    checkHolder(main && main->centralWidget() ? main->centralWidget() : window, clipping, &faults);
    return faults;
}

} // namespace quorix::test
