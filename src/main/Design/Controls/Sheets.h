#pragma once

#include "Design/Controls/Banners.h"
#include "Design/Kit/View.h"

namespace ui {

/// What frames an editor sheet: its header, its lines of failure and its buttons. The form brings none of these.
struct SheetFrame {
    /// The sheet's heading, and a line under it that takes no room while it is empty.
    Text title;
    Text subtitle{};
    /// The subtitle's colour, which may follow the form's state (a total that is not yet right, say).
    Paint subtitleColor = Theme::muted;
    /// The header's buttons, at its end: Cancel, then what the sheet is for.
    Views actions{};
    /// A cross at the header's end, for a sheet that is left rather than cancelled.
    Action close{};
    /// The sheet's failures, one line each, under the header.
    QList<Banner> errors{};
    /// Between the failures and the form; it stays in place while a form that `scrolls` moves.
    View lead{};
    /// The buttons under the form, at its end, and one at its start (another way to finish, say).
    Views footer{};
    View footerLead{};
    /// The width, and a height that the form fills; without one the sheet is as tall as its content.
    int width = 520;
    int height = 0;
    /// While this holds, the form scrolls, up to the sheet's edges, so that neither the shadows of its cards nor the
    /// scroll bar are cramped.
    Flag scrolls = false;
};

/// An editor sheet: the header (title, subtitle, buttons or a cross), the failures, the form and the footer, with the
/// sheet's margins and gaps.
///
/// ```
/// sheetFrame({.title = text("编辑岗位", "Edit Job"),
///     .actions = {secondaryButton(text("取消", "Cancel")).onClick(cancel), brandButton(text("保存", "Save"))...},
///     .errors = {{BannerKind::error, model->error}}, .width = 620, .height = 600, .scrolls = true}, form(model))
/// ```
View sheetFrame(SheetFrame frame, View form);

/// A field under its caption.
View captioned(Text caption, View field);

} // namespace ui
