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
    PDFReaderController pages;

private:
    Task<> convert(QString path, QString fileExtension)
    {
        const BusyScope busy(converting);
        if (const std::optional<QString> pdf = co_await convertOfficeFileToPdf(path, fileExtension))
            co_await pages.loadDocument(*pdf);
    }

    TaskSlot m_conversion;
};

} // namespace

View noPreviewState(Text reason)
{
    return emptyState(
        {.icon = u"doc"_s, .title = text("此文件没有预览", "No Preview for This File"), .subtitle = reason});
}

View plexoraQuickLookView(QString path, QString fileExtension, QString extractedText)
{
    return [=] {
        const auto owner = std::make_shared<QuickLookModel>(path, fileExtension);
        QuickLookModel *model = owner.get();
        const View content = firstOf(
            {
                {model->converting, loadingPreview()},
                {[=] { return model->pages.pageCount() > 0; }, plexoraPDFView(model->pages)},
                {!extractedText.isEmpty(), nativePlainTextView(extractedText)},
            },
            noPreviewState(text("未安装 LibreOffice，或它无法读取此文件。仍可用默认应用打开。",
                "LibreOffice is not installed, or could not read it. You can still open it with its default app.")));
        return layers({content}).fill().owning(owner);
    };
}
