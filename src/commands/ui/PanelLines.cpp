#include "commands/ui/PanelLines.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace quorix {

namespace {

class FixedPitchPainter : public QObject
{
public:
    FixedPitchPainter(QLabel* label, int pitch) : QObject(label), m_label(label), m_pitch(pitch)
    {
        setObjectName(QStringLiteral("FixedPitchPainter"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_label || event->type() != QEvent::Paint)
            return false;
        QPainter p(m_label);
        p.setFont(m_label->font());
        p.setPen(m_label->palette().color(QPalette::WindowText));
        const QStringList lines = m_label->text().split(u'\n');
        const int ascent = p.fontMetrics().ascent();
        // Glyphs that stand higher than the pitch are clipped by the line above, as they
        // would be on the font the panel was designed for.
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(0, i * m_pitch + qMin(ascent, m_pitch - 1), lines[i]);
        return true;
    }

private:
    QLabel* m_label;
    int m_pitch;
};

} // namespace

void drawLinesAtFixedPitch(QLabel* label, int pitch)
{
    if (!label || label->findChild<FixedPitchPainter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    label->installEventFilter(new FixedPitchPainter(label, pitch));
}

} // namespace quorix
