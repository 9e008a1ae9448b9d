/*
 * Builds context menus on the heap and opens them without waiting for a choice. Each menu belongs
 * to the widget it acts on and deletes itself on closing, so callers keep no pointer to it. What
 * is enabled is settled when the menu opens.
 */
#include "Design/EditMenu.h"

#include "Core/Phrase.h"
#include "Platform/Clipboard.h"

#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>

namespace {

template <typename Input> void popUp(Input &input, QPoint globalPosition, bool canCopy)
{
    auto *menu = new QMenu(&input);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(text("剪切", "Cut")(), &input, &Input::cut)->setEnabled(canCopy);
    menu->addAction(text("复制", "Copy")(), &input, &Input::copy)->setEnabled(canCopy);
    menu->addAction(text("粘贴", "Paste")(), &input, &Input::paste);
    menu->addSeparator();
    menu->addAction(text("全选", "Select All")(), &input, &Input::selectAll);
    menu->popup(globalPosition);
}

} // namespace

void showEditMenu(QLineEdit &input, QPoint globalPosition)
{
    // With any echo mode but Normal, as in a password field, Cut and Copy are disabled even when
    // text is selected.
    popUp(input, globalPosition, input.hasSelectedText() && input.echoMode() == QLineEdit::Normal);
}

void showEditMenu(QTextEdit &input, QPoint globalPosition)
{
    popUp(input, globalPosition, input.textCursor().hasSelection());
}

void showCopyMenu(QWidget &reader, QPoint globalPosition, const CopyMenu &actions)
{
    // The menu outlives this call while `actions` is only a reference, so the link is captured by
    // value below.
    auto *menu = new QMenu(&reader);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(text("复制", "Copy")(), &reader, actions.copy)->setEnabled(actions.hasSelection);
    if (!actions.link.isEmpty())
        menu->addAction(text("复制链接", "Copy Link")(), &reader, [link = actions.link] { copyToClipboard(link); });
    menu->addAction(text("全选", "Select All")(), &reader, actions.selectAll);
    menu->popup(globalPosition);
}
