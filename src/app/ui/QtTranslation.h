#pragma once

class QCoreApplication;

namespace quorix {

// Loads Qt's own Japanese texts, so that what Qt draws by itself (the file dialog's labels
// and columns, the edit fields' context menus) speaks the program's language whatever the
// user's locale. Returns false when the translation is not installed: Qt then keeps its
// English texts.
bool installQtTranslation(QCoreApplication& app);

} // namespace quorix
