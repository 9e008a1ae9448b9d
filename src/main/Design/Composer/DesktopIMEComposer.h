#pragma once

#include "Design/Composer/Composer.h"
#include "Design/PlainTextInput.h"

/// The editor behind `ui::composer`. The binding is the truth between compositions; during one, the editor is.
class DesktopIMEComposer : public PlainTextInput {
    Q_OBJECT

public:
    DesktopIMEComposer(ui::Binding<QString> text, ui::ComposerOptions options);

    /// Shows the binding's text, unless a composition is open.
    void followBinding();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    int neededHeight() const;
    void fitContent();
    void updateBinding();
    void commitComposition();
    void breakLine();
    void submit();

    ui::Binding<QString> m_text;
    ui::ComposerOptions m_options;
    QString m_agreedText; // what the editor and the binding last both held
    bool m_isComposing = false;
};
