/*
 * Shows an office file as PDF pages. Building the view creates a QuickLookModel, which at once
 * starts a single conversion and passes the resulting PDF to its own reader. The view follows that
 * model: progress while it is busy, then the pages, or else the extracted text or a notice with
 * the reason.
 */
#include "Screens/Viewer/QuickLookView.h"

#include "Core/Activity.h"
#include "Design/Kit.h"
#include "Design/Web/PlainTextView.h"
#include "Platform/OfficeConverter.h"
#include "Screens/Viewer/Pdf/PDFReaderController.h"
#include "Screens/Viewer/Pdf/PdfView.h"
#include "Screens/Viewer/PreviewProgress.h"

using namespace ui;

namespace {

class QuickLookModel {
public:
    QuickLookModel(QString path, QString fileExtension)
    {
        m_conversion.start(convert(std::move(path), std::move(fileExtension)));
    }

    QProperty<bool> converting{false};
    /// Why there are no pages.
    QProperty<OfficeFailure> failure{OfficeFailure::unreadable};
    /// Whether the user closed the line over the text that says why.
    QProperty<bool> reasonDismissed{false};
    PDFReaderController pages;

private:
    // Takes its strings by value, because the coroutine goes on after the constructor that
    // supplied them has returned.
    Task<> convert(QString path, QString fileExtension)
    {
        // Lives until the coroutine ends, so it spans the loading of the PDF as well as the
        // conversion.
        const BusyScope busy(converting);
        const OfficeConversion conversion = co_await convertOfficeFileToPdf(path, fileExtension);
        // If the PDF loads but yields no pages, failure keeps its initial value, unreadable, and
        // the view gives that reason.
        if (const auto *pdf = std::get_if<QString>(&conversion))
            co_await pages.loadDocument(*pdf);
        else
            failure = std::get<OfficeFailure>(conversion);
    }

    // Declared last, so it is destroyed first, while the properties and pages that the conversion
    // writes to still exist.
    TaskSlot m_conversion;
};

Phrase officeFailureReason(OfficeFailure failure)
{
    switch (failure) {
    case OfficeFailure::notInstalled:
        return text("未安装 LibreOffice，无法显示它的页面。仍可用默认应用打开。",
            "LibreOffice is not installed, so its pages can’t be shown. You can still open it with its default app.");
    case OfficeFailure::tookTooLong:
        return text("LibreOffice 读取此文件超过了一分钟。仍可用默认应用打开。",
            "LibreOffice took more than a minute to read it. You can still open it with its default app.");
    case OfficeFailure::unreadable:
        break;
    }
    return text("LibreOffice 无法读取此文件。仍可用默认应用打开。",
        "LibreOffice could not read it. You can still open it with its default app.");
}

/// The text, under a line that says why there are no pages, which the user may close.
View textWithoutPages(QuickLookModel *model, const QString &extractedText)
{
    // An empty reason stands for a closed line. The setter ignores the value it is given: any
    // write counts as closing.
    const Binding<QString> reason{
        [=] { return model->reasonDismissed.value() ? QString() : officeFailureReason(model->failure.value())(); },
        [=](const QString &) { model->reasonDismissed = true; }};
    return plainTextInstead({BannerKind::information, reason}, extractedText);
}

} // namespace

View noPreviewState(Text reason)
{
    return emptyState(
        {.icon = u"doc"_s, .title = text("此文件没有预览", "No Preview for This File"), .subtitle = reason});
}

View plexoraQuickLookView(QString path, QString fileExtension, QString extractedText)
{
    // Each building of the view makes a model of its own, which the view then owns. The closures
    // inside hold only a bare pointer, so they do not keep the model alive themselves.
    return [=] {
        const auto owner = std::make_shared<QuickLookModel>(path, fileExtension);
        QuickLookModel *model = owner.get();
        // The first case that holds wins. Whether there is text is settled once, here, while the
        // other two conditions follow the model.
        const View content = firstOf(
            {
                {model->converting, loadingPreview()},
                {[=] { return model->pages.pageCount() > 0; }, plexoraPDFView(model->pages)},
                {!extractedText.isEmpty(), textWithoutPages(model, extractedText)},
            },
            noPreviewState([=] { return officeFailureReason(model->failure.value())(); }));
        return layers({content}).fill().owning(owner);
    };
}
