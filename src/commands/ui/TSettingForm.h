#pragma once

#include "ui/QuorixDialog.h"

#include <optional>

class QPushButton;
class QTabWidget;
class QWidget;

namespace quorix {

class LabeledEdit;

// Editor settings: shows the editor program's path, and gives back the one saved with
// "保存".
class TSettingForm : public QuorixDialog
{
    Q_OBJECT

public:
    explicit TSettingForm(QWidget* parent);

    // The editor shown from the next show on; forgets an earlier save.
    void setEditor(const QString& editApp);
    // The path saved with "保存" since setEditor; nothing when the dialog was cancelled.
    const std::optional<QString>& savedEditor() const { return m_saved; }

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;        // "編集ｱﾌﾟﾘｹｰｼｮﾝ"
    LabeledEdit* LabeledEdit1 = nullptr; // ｴﾃﾞｨﾀｿﾌﾄ: the editor path
    QPushButton* Button1 = nullptr;      // "..."
    QPushButton* Button5 = nullptr;      // 保存
    QPushButton* Button6 = nullptr;      // ｷｬﾝｾﾙ

    void FormShow() override;
    void Button1Click();
    void Button5Click();
    void Button6Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_editApp;
    std::optional<QString> m_saved;
};

} // namespace quorix
