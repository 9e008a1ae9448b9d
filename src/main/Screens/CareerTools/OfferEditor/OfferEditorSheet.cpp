/*
 * Lays out the form for one offer and ties its fields to an OfferEditorModel. The fields and
 * pickers work directly on the model's properties, from which the model builds the request when
 * Save is pressed. The sheet itself checks nothing: canSave() governs the button, and refused
 * amounts come back through the model's `error` as a banner.
 */
#include "Screens/CareerTools/OfferEditor/OfferEditorSheet.h"

#include "Design/Kit.h"
#include "Screens/CareerTools/OfferEditor/OfferEditorModel.h"
#include "Screens/Shared/Currencies.h"
#include "Screens/Shared/WithModel.h"

using namespace ui;

namespace {

View field(QProperty<QString> &value, Text placeholder)
{
    return textField(value, {.placeholder = std::move(placeholder)});
}

// The ids are the values stored with the offer, and the labels are only for display. "pending" is
// also the status that the model gives a new offer, so the picker starts on a listed entry.
Options statusOptions()
{
    return [] {
        return QList<Option>{
            {u"pending"_s, text("考虑中", "Pending")},
            {u"accepted"_s, text("已接受", "Accepted")},
            {u"declined"_s, text("已拒绝", "Declined")},
        };
    };
}

View offerEditor(OfferEditorModel *model)
{
    const Phrase title = model->isNew() ? text("录入 Offer", "Add Offer") : text("编辑 Offer", "Edit Offer");
    // The asterisks mark the two fields that canSave() requires; keep them in step with it.
    const View names = row({
        field(model->company, text("公司 *", "Company *")),
        field(model->position, text("岗位 *", "Position *")),
    });
    const View place = row({
        field(model->location, text("城市", "Location")),
        picker(currencyOptions(), model->currency).width(Theme::Size::currencyPicker),
        picker(statusOptions(), model->status).width(Theme::Size::offerStatusPicker),
    });
    // Plain text fields, parsed only on saving, so half-typed amounts raise no error. The labels
    // match the names in input(), so that its message names the field as seen here.
    const View amounts = row({
        field(model->baseSalary, text("年薪 Base", "Base")),
        field(model->bonus, text("年终奖 Bonus", "Bonus")),
        field(model->equityValue, text("年化股票/期权", "Equity/yr")),
    });
    const View form = column({
        names.spacing(Theme::Space::control),
        place.spacing(Theme::Space::control),
        amounts.spacing(Theme::Space::control),
        field(model->pros, text("优势 Pros", "Pros")),
        field(model->cons, text("顾虑 Cons", "Cons")),
        field(model->notes, text("备注", "Notes")),
    });
    // Cancel just closes the sheet: a save already under way may still finish and reach `onSaved`.
    return sheetFrame(
        {
            .title = title,
            .errors = {{BannerKind::error, model->error}},
            .footer = {secondaryButton(text("取消", "Cancel")).onClick([=] { model->dismiss(); }),
                saveButton(model->busy).onClick([=] { model->save(); }).enabled([=] { return model->canSave(); })},
            .width = Theme::Size::Sheet::form,
        },
        form.spacing(Theme::Space::medium));
}

} // namespace

View offerEditorSheet(
    Workspace &app, Action dismiss, std::optional<Offer> initial, std::function<void(const Offer &)> onSaved)
{
    // What follows the view function are the arguments of OfferEditorModel's constructor, in its
    // order.
    return withModel(offerEditor, app, dismiss, initial, onSaved);
}
