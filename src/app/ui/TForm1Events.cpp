// Where the events of the main window's controls meet the TForm1 handlers. Each control
// handles its own events; nothing here watches the whole application:
//  - the list (ListView1, a FileListView) calls the four list handlers itself;
//  - the two combo boxes share one small filter object (ComboBoxKeys below), installed on
//    each box, its edit field and its drop-down list;
//  - keys pressed while Alt is held reach CMDialogKey through the window's AltKeyHook;
//  - files dropped anywhere on the window reach FilesDropped through the window's own
//    drag and drop events (dragEnterEvent, dropEvent).

#include "app/ui/TForm1.h"

#include "app/ui/AltKeyHook.h"
#include "navigation/ui/FileListView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include <vector>

namespace quorix {

namespace {

// The upper-case rule of the path and mask boxes: typed letters become capitals.
QChar upperCased(QChar c)
{
    return c.toUpper();
}

// The path box and the mask box: a left press (box, edit field or drop-down list) goes to
// ComboBoxMouseDown; a key press goes to ComboBox1KeyDown, a typed character to
// ComboBox1KeyPress / ComboBox2KeyPress, which may eat it (QChar()) or change it; the
// character left is typed in capitals.
class ComboBoxKeys : public QObject
{
public:
    explicit ComboBoxKeys(TForm1* form) : QObject(form), m_form(form) {}

    void watch(QComboBox* box)
    {
        for (QObject* part : std::initializer_list<QObject*>{box, box->lineEdit(), box->view(),
                                                             box->view()->viewport()}) {
            part->installEventFilter(this);
            m_parts.push_back({part, box});
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only these events touch the window; the others also come while it is being
        // destroyed (its boxes may be gone then).
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress &&
            type != QEvent::KeyRelease)
            return false;
        QComboBox* box = boxOf(watched);
        if (!box)
            return false;
        switch (type) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_form->ComboBoxMouseDown();
            return false;
        case QEvent::KeyRelease:
            m_keyAtEdit = nullptr;
            return false;
        default:
            return keyPress(box, watched, static_cast<QKeyEvent*>(event));
        }
    }

private:
    struct Part
    {
        const QObject* part; // the box, its edit field, its list or the list's viewport
        QComboBox* box;
    };

    QComboBox* boxOf(const QObject* watched) const
    {
        for (const Part& p : m_parts) {
            if (p.part == watched)
                return p.box;
        }
        return nullptr;
    }

    bool keyPress(QComboBox* box, QObject* watched, QKeyEvent* ke)
    {
        // Keys reach the box itself (its edit field gets them from the box directly). A
        // key sent to the edit field, as tests do, comes on to the box when the field
        // ignores it: handle it once.
        if (watched == box->lineEdit()) {
            m_keyAtEdit = ke;
        } else if (watched == box && m_keyAtEdit == ke) {
            m_keyAtEdit = nullptr;
            return false;
        }
        int key = ke->key();
        m_form->ComboBox1KeyDown(key, ke->modifiers());
        const QString text = ke->text();
        if (text.size() != 1 || ke->modifiers().testFlag(Qt::ControlModifier) ||
            ke->modifiers().testFlag(Qt::AltModifier))
            return false;
        QChar typed = text.at(0);
        const QChar original = typed;
        if (box == m_form->ComboBox1)
            m_form->ComboBox1KeyPress(typed);
        else
            m_form->ComboBox2KeyPress(typed);
        if (typed.isNull())
            return true;
        if (!typed.isPrint())
            return typed != original;
        const QChar shown = upperCased(typed);
        if (shown == original)
            return false;
        // Replace the key by the character the handlers and the upper-case rule leave.
        if (box->view()->isVisible())
            return false;
        box->lineEdit()->insert(QString(shown));
        return true;
    }

    TForm1* m_form;
    std::vector<Part> m_parts;
    const QEvent* m_keyAtEdit = nullptr; // a key press handled at a box's edit field
};

} // namespace

void TForm1::installEventRouting()
{
    if (auto* list = qobject_cast<FileListView*>(ListView1)) {
        list->setHandlers({
            .keyPress = [this](QChar& key) { ListView1KeyPress(key); },
            .keyUp = [this](int& key, Qt::KeyboardModifiers shift) { ListView1KeyUp(key, shift); },
            .click = [this] { ListView1Click(); },
            .doubleClick = [this] { ListView1DblClick(); },
        });
    }
    auto* boxes = new ComboBoxKeys(this);
    boxes->watch(ComboBox1);
    boxes->watch(ComboBox2);
    new AltKeyHook(this, [this](QKeyEvent* event) { CMDialogKey(event); });
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptDrops() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    if (!urls.isEmpty())
        FilesDropped(urls);
}

} // namespace quorix
