/*
 * Shows a logical path on a label in its display form and keeps the path itself as a dynamic
 * property, so it can be read back unchanged.
 */
#include "listing/ui/PathLabel.h"

#include "platform/PathMapping.h"

#include <QLabel>
#include <QVariant>

namespace quorix::ui {

namespace {

constexpr const char* kPathProperty = "quorixLogicalPath";

} // namespace

void showPathLabel(QLabel* label, const QString& logical)
{
    label->setProperty(kPathProperty, logical);
    label->setText(platform::displayPath(logical));
}

QString pathOfPathLabel(const QLabel* label)
{
    const QVariant path = label->property(kPathProperty);
    // A label never passed to showPathLabel has no such property, so its visible text is returned
    // instead.
    return path.isValid() ? path.toString() : label->text();
}

} // namespace quorix::ui
