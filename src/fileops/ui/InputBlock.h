#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace quorix {

// While a file operation runs, the event loop keeps turning (the progress window and the
// questions need it), so the window that started the operation would take keys, clicks,
// drops and its close box: a second D would start a second delete inside the first. This
// eats the user's input to that window and its controls for the life of the object; the
// windows the operation opens (questions, progress) are windows of their own and work.
class InputBlock : public QObject
{
    Q_OBJECT

public:
    explicit InputBlock(QWidget* window);
    ~InputBlock() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace quorix
