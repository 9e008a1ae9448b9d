/*
 * Builds the two inputs of the sign-in form, the identifier and the code, around one shared box
 * that draws the outline. Typing goes through bindings to `editIdentifier` and `editCode`, so the
 * model decides what becomes of it, and submitting either field calls `proceed`. Each input is
 * made inside a function, so its focus state begins anew, and set, when the input is shown.
 */
#include "Screens/SignIn/SignInFields.h"

#include "Design/Kit.h"

using namespace ui;

namespace {

/// The outline shows an error, or else the focus.
View inputBox(SignInModel *model, View content, int height, State<bool> focused)
{
    // A function, since error and focus both change while the box stands. The model has one error,
    // so it marks whichever input uses this box.
    const auto outline = [=] {
        if (!model->error.value().isEmpty())
            return Theme::danger;
        return focused() ? Theme::ink.opacity(0.6) : Theme::border.onHover(Theme::borderStrong);
    };
    return content.padding(Theme::Space::large, 0)
        .height(height)
        .background(Theme::surface, Theme::Radius::card)
        .border(outline)
        .hoverScope();
}

// The tab keeps no state: a click calls `chooseRegion`, and `chosen` reads `loginRegion` back, so
// the two tabs cannot both be chosen.
View regionTab(SignInModel *model, LoginRegion region, Text title)
{
    const Flag chosen = [=] { return model->loginRegion.value() == region; };
    return label(title)
        .font(Theme::Type::small, either(chosen, Weight::Semibold, Weight::Medium))
        .color(either(chosen, Theme::ink, Theme::muted.onHover(Theme::ink)))
        .padding(Theme::Space::control, Theme::Space::snug)
        .background(either(chosen, Theme::subtle, Theme::clear), capsule)
        .onClick([=] { model->chooseRegion(region); })
        .role(Role::Tab)
        .selected(chosen);
}

// The prefix is a label beside the field, not part of the text handed to `editIdentifier`.
View countryPrefix()
{
    return group({label("+86").font(Theme::Type::headline, Weight::Semibold).monospaced().color(Theme::muted),
        divider().height(Theme::Size::countrySeparator)});
}

View identifierBox(SignInModel *model)
{
    const State<bool> focused(true);
    const Flag isIdle = [=] { return model->isIdle(); };
    const Flag isByPhone = [=] { return model->isByPhone(); };
    const Binding<QString> identifier(model->email, [=](const QString &typed) { model->editIdentifier(typed); });
    const FieldOptions options{
        .placeholder = either(isByPhone, u"138 0000 0000"_s, u"name@example.com"_s),
        .plain = true,
        .onSubmit = [=] { model->proceed(); },
    };
    // While the model is not idle the field is disabled and gives up the focus; when it turns idle
    // again the focus returns, so the user can correct the text without a click. A change of
    // region also sets the focus, so typing can go on after a click on a tab.
    const View field = textField(identifier, options)
                           .font(Theme::Type::reading)
                           .fillHeight(Align::Leading)
                           .enabled(isIdle)
                           .focused(focused)
                           .onChange(model->loginRegion, [=] { focused.set(true); })
                           .onChange(isIdle, [=] { focused.set(isIdle()); });
    return inputBox(model, row({when(isByPhone, countryPrefix()), field}).spacing(Theme::Space::small),
        Theme::Size::signInField, focused);
}

} // namespace

View identifierInput(SignInModel *model)
{
    const View tabs = row({
        regionTab(model, LoginRegion::overseas, text("邮箱登录", "Email")),
        regionTab(model, LoginRegion::china, text("中国区 +86 手机", "China +86 Phone")),
    });
    return column({tabs.spacing(Theme::Space::snug), [=] { return identifierBox(model); }})
        .spacing(Theme::Space::small);
}

View codeInput(SignInModel *model)
{
    return [=] {
        const State<bool> focused(true);
        const Flag hasCode = notEmpty(model->code);
        const Binding<QString> code(model->code, [=](const QString &typed) { model->editCode(typed); });
        const Phrase prompt = text("请输入 6 位验证码", "Enter 6-digit code");
        // The field is given no placeholder of its own, so the prompt serves as its accessible
        // name.
        const View field = textField(code, {.plain = true, .onSubmit = [=] { model->proceed(); }})
                               .accessibleName(prompt)
                               .font(Theme::Type::title1, Weight::Semibold)
                               .monospaced()
                               .tracking(6)
                               .textAlign(Align::Center)
                               .fillHeight(Align::Center)
                               .focused(focused);
        // A layer of its own, with its own font instead of the field's wide tracking. It ignores
        // the pointer, so a click on the words can reach the field.
        const View placeholder = label(prompt).font(Theme::Type::headline).color(Theme::muted).ignoresPointer();
        return inputBox(
            model, layers({when(isNot(hasCode), placeholder), field}), Theme::Size::signInCodeField, focused);
    };
}
