/*
 * Builds the icons for the listing from freedesktop theme names, falling back to symbolic
 * variants. Where the theme has neither, it uses pictures the program draws, and it can also
 * decode program icons from ICO data. ImageListSink appends each icon it finds to its list and
 * returns the new index, or -1 when it finds nothing. loadShellIcons first calls ensureIconTheme
 * so the lookups run against a theme with a folder icon, then fills the shell image lists.
 */
#include "listing/ui/TypeImages.h"

#include "ui/MainImages.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace quorix::ui {

namespace {

// drawnDevice draws each of these kinds; Network and NetworkOff share the drive picture and differ
// only in the colour of the cable marks.
enum class Device { Floppy, Removable, HardDisk, Network, NetworkOff, Optical };

// Draws a drive body as a rounded box across the middle of the image, with a lamp dot near its
// right end. The half-pixel coordinates put the 1-pixel outlines on pixel centres, so antialiasing
// keeps them sharp.
void drawDrive(QPainter& p, QColor body, QColor lamp)
{
    p.setPen(QColor(60, 60, 60));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(lamp);
    p.drawEllipse(QPointF(12, 8.5), 1, 1);
}

// Drive pictures drawn by the program, for themes without device pictures.
QIcon drawnDevice(Device device)
{
    QPixmap pm(kImageSize, kImageSize);
    // A transparent fill means only the drawn shape shows against the list's background.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (device) {
    case Device::Floppy:
        p.setPen(QColor(30, 30, 30));
        p.setBrush(QColor(60, 60, 90));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
        break;
    case Device::Removable:
        drawDrive(p, QColor(190, 190, 210), QColor(0, 160, 0));
        break;
    case Device::HardDisk:
        drawDrive(p, QColor(180, 180, 180), QColor(0, 200, 0));
        break;
    case Device::Network:
    case Device::NetworkOff:
        drawDrive(p, QColor(180, 180, 180), QColor(0, 200, 0));
        p.setPen(QPen(device == Device::Network ? QColor(0, 80, 0) : QColor(200, 0, 0), 1.5));
        p.drawLine(QPointF(8, 12), QPointF(8, 15));
        p.drawLine(QPointF(3, 15), QPointF(13, 15));
        break;
    case Device::Optical:
        p.setPen(QColor(90, 90, 90));
        p.setBrush(QColor(220, 220, 235));
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 1.5, 1.5);
        break;
    }
    // Painting ends before the pixmap goes into the icon, so the icon holds the finished picture.
    p.end();
    return QIcon(pm);
}

// A theme picture by its freedesktop name, or its symbolic variant (all that some themes
// ship for a name); a null icon when the theme has neither.
QIcon themed(const QString& name)
{
    // Returning at once on an empty name keeps an absent generic name from being looked up as
    // "-symbolic".
    if (name.isEmpty())
        return {};
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    const QString symbolic = name + u"-symbolic";
    if (QIcon::hasThemeIcon(symbolic))
        return QIcon::fromTheme(symbolic);
    return {};
}

} // namespace

// Tries the specific name, then the generic one, and the list grows only on success. With three
// icons already in the list, a found icon goes in at index 3 and 3 is returned.
int ImageListSink::appendTypeIcon(const QString& iconName, const QString& genericIconName)
{
    QIcon icon = themed(iconName);
    if (icon.isNull())
        icon = themed(genericIconName);
    if (icon.isNull())
        return -1;
    m_list.append(icon);
    return int(m_list.size()) - 1;
}

int ImageListSink::appendProgramIcon(const QByteArray& icoFile)
{
    // Returns -1 for data that does not decode as ICO and leaves the list unchanged.
    const QImage image = QImage::fromData(icoFile, "ICO");
    if (image.isNull())
        return -1;
    // The image is scaled to fit a kImageSize square with its aspect ratio kept, so a wide image
    // comes out shorter than it is wide.
    m_list.append(QIcon(QPixmap::fromImage(
        image.scaled(kImageSize, kImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
    return int(m_list.size()) - 1;
}

// Both lists are appended to, not replaced. imageList2 gets all twelve pictures in table order,
// and imageList1 gets only the folder (index 3).
void loadShellIcons(QList<QIcon>& imageList1, QList<QIcon>& imageList2)
{
    ensureIconTheme();
    auto or_ = [](const char16_t* name, QIcon fallback) {
        const QIcon icon = themed(QString::fromUtf16(name));
        return icon.isNull() ? fallback : icon;
    };
    // Each fallback is drawn even when the theme has the icon, because or_ takes it as an
    // argument.
    const QIcon shell[12] = {
        or_(u"application-x-generic", drawnImage(6)),
        or_(u"x-office-document", drawnImage(6)),
        or_(u"application-x-executable", drawnImage(15)),
        or_(u"folder", drawnImage(16)),
        or_(u"folder-open", drawnImage(0)),
        or_(u"media-floppy", drawnDevice(Device::Floppy)),
        or_(u"media-floppy", drawnDevice(Device::Floppy)),
        or_(u"drive-removable-media", drawnDevice(Device::Removable)),
        or_(u"drive-harddisk", drawnDevice(Device::HardDisk)),
        or_(u"folder-remote", drawnDevice(Device::Network)),
        or_(u"network-offline", drawnDevice(Device::NetworkOff)),
        or_(u"media-optical", drawnDevice(Device::Optical)),
    };
    for (int i = 0; i < 12; ++i) {
        imageList2.append(shell[i]);
        if (i == 3)
            imageList1.append(shell[i]);
    }
}

// Keeps the current theme when it has a "folder" icon and otherwise switches to Adwaita. Whether
// Adwaita is installed is not checked, so lookups may still fail and fall back to drawn pictures.
void ensureIconTheme()
{
    if (QIcon::hasThemeIcon(QStringLiteral("folder")))
        return;
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}

} // namespace quorix::ui
